#!/usr/bin/env python3
"""Fails when two classes of the same fully qualified name are defined in different files.

Two definitions of engine::Image in two libraries link without a word, and the program then
uses one class's layout or virtual table for the other's objects (an ODR violation that only a
sanitizer build may notice). The check reads the sources under the given folders, follows
namespaces and braces (comments and string literals removed), and records every class, struct
and union defined at namespace scope. Names in unnamed namespaces belong to their file and are
left out, as are template specialisations. Prints one line per duplicate; exit code 1 if any.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")

_TOKEN = re.compile(
    r"""
    (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<word>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<punct>::|[{};<>()=,:])
    """,
    re.S | re.X,
)


def tokens(text):
    for match in _TOKEN.finditer(text):
        kind = match.lastgroup
        if kind in ("comment", "string", "delim"):
            continue
        yield match.group(kind)


def defined_classes(text):
    """Yields the qualified names of the classes defined at namespace scope in one file."""
    toks = list(tokens(text))
    # Each open brace pushes what it opened: ("namespace", name or None), ("other", None).
    scopes = []
    i = 0
    n = len(toks)
    while i < n:
        tok = toks[i]
        if tok == "namespace":
            # namespace a::b { ... }, namespace { ... }, or an alias namespace x = y;
            j = i + 1
            names = []
            while j < n and toks[j] not in ("{", ";", "="):
                if toks[j] != "::" and toks[j] != "inline":
                    names.append(toks[j])
                j += 1
            if j < n and toks[j] == "{":
                scopes.append(("namespace", names or None))
                i = j + 1
                continue
            i = j + 1
            continue
        if tok in ("class", "struct", "union") and all(kind == "namespace" for kind, _ in scopes):
            previous = toks[i - 1] if i > 0 else ""
            if previous not in ("enum", "friend", "<", ",", "(") and i + 1 < n:
                # class [attributes] Name [final] [: bases] { -> a definition.
                name = toks[i + 1]
                j = i + 2
                # An out-of-line nested class: struct Outer::Inner { ... }.
                while j + 1 < n and toks[j] == "::":
                    name += "::" + toks[j + 1]
                    j += 2
                specialised = j < n and toks[j] == "<"
                depth = 0
                while j < n:
                    t = toks[j]
                    if t == "<":
                        depth += 1
                    elif t == ">":
                        depth -= 1
                    elif depth <= 0 and t in ("{", ";", "(", "="):
                        break
                    j += 1
                if j < n and toks[j] == "{" and not specialised and re.match(r"[A-Za-z_]", name):
                    path = []
                    anonymous = False
                    for _, names in scopes:
                        if names is None:
                            anonymous = True
                        else:
                            path.extend(names)
                    if not anonymous:
                        yield "::".join(path + [name])
                    scopes.append(("other", None))
                    i = j + 1
                    continue
        if tok == "{":
            scopes.append(("other", None))
        elif tok == "}":
            if scopes:
                scopes.pop()
        i += 1


def find_duplicates(root, folders):
    places = defaultdict(set)
    for folder in folders:
        base = os.path.join(root, folder)
        for directory, subfolders, files in os.walk(base):
            subfolders.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8", errors="replace") as handle:
                    text = handle.read()
                for qualified in defined_classes(text):
                    places[qualified].add(os.path.relpath(path, root))
    return {name: sorted(files) for name, files in places.items() if len(files) > 1}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("folders", nargs="*", default=["engine", "game", "apps"])
    args = parser.parse_args()
    duplicates = find_duplicates(args.root, args.folders)
    for name, files in sorted(duplicates.items()):
        print(f"class {name} is defined in more than one file: {', '.join(files)}")
    if duplicates:
        print(f"check_class_names: {len(duplicates)} duplicate class names")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
