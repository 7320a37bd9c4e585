#!/usr/bin/env python3
"""Fails on an include that goes against the folder table of docs/ARCHITECTURE.md.

The table under "## Folders" names each source folder and the folders directly below it that
it may include; a folder may also include whatever those may include. Every folder holding
sources must have a row, and the table must have no cycle. Tests sit at the path of the folder
they test: every folder below tests/ holding a *_test.cpp must be a folder of the table.

    tools/check_layers.py [--root DIR]
"""

import argparse
import os
import re
import sys

SOURCE_TOPS = ("engine", "game", "apps", "services")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|.*\|([^|]*)\|\s*$")


def read_table(path):
    """Returns {folder: set of folders it may include directly}."""
    table = {}
    in_section = False
    with open(path, encoding="utf-8") as doc:
        for line in doc:
            if line.startswith("## "):
                in_section = line.strip() == "## Folders"
                continue
            if not in_section:
                continue
            m = ROW.match(line)
            if m:
                table[m.group(1).strip("/")] = set(re.findall(r"`([^`]+)`", m.group(2)))
    return table


def closure(table):
    """Returns ({folder: every folder it may include}, [problems of the table itself])."""
    problems = []
    for folder, below in table.items():
        for b in sorted(below - table.keys()):
            problems.append(f"docs: `{folder}` may include `{b}`, which has no row")
    reach = {}

    def visit(folder, path):
        if folder in reach:
            return reach[folder]
        if folder in path:
            problems.append("docs: the folders form a cycle: " + " -> ".join(path + [folder]))
            return set()
        seen = set()
        for b in table.get(folder, ()):
            seen.add(b)
            seen |= visit(b, path + [folder])
        reach[folder] = seen
        return seen

    for folder in table:
        visit(folder, [])
    return reach, problems


def source_files(root):
    for top in SOURCE_TOPS:
        for dirpath, _, names in os.walk(os.path.join(root, top)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(dirpath, name), root)


def test_folders(root):
    """Yields each folder below tests/ that holds a test source, as the source folder it names."""
    for top in SOURCE_TOPS:
        for dirpath, _, names in os.walk(os.path.join(root, "tests", top)):
            if any(name.endswith("_test.cpp") for name in names):
                yield os.path.relpath(dirpath, os.path.join(root, "tests"))


def check(root, doc):
    table = read_table(doc)
    if not table:
        return [f"{doc}: no folder table under '## Folders'"]
    reach, problems = closure(table)
    unlisted = set()
    for rel in sorted(source_files(root)):
        folder = os.path.dirname(rel)
        if folder not in table:
            if folder not in unlisted:
                problems.append(f"{folder}: folder has no row in the table of {doc}")
                unlisted.add(folder)
            continue
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = os.path.dirname(m.group(1))
                if not target or target == folder or target in reach[folder]:
                    continue
                if target not in table and not target.startswith(SOURCE_TOPS):
                    continue  # not one of our folders
                problems.append(f'{rel}:{number}: #include "{m.group(1)}": `{folder}` may not include `{target}`')
    for folder in sorted(test_folders(root)):
        if folder not in table:
            problems.append(f"tests/{folder}: no source folder `{folder}`: tests sit at the path of the folder they test")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--root", default=here, help="the source tree (default: this one)")
    args = parser.parse_args()
    doc = os.path.join(args.root, "docs", "ARCHITECTURE.md")
    problems = check(args.root, doc)
    for p in problems:
        print(p)
    if problems:
        print(f"layering check failed: {len(problems)} problem(s); the allowed includes are the folder table of docs/ARCHITECTURE.md")
        return 1
    print("layering check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
