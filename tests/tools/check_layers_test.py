#!/usr/bin/env python3
"""The layering check on small trees: what it allows, and each fault it must report."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_layers  # noqa: E402

TABLE = """# Architecture

## Folders

| folder | what it holds | may include |
|---|---|---|
| `engine/log` | log lines | |
| `engine/object` | objects | `engine/log` |
| `engine/ui` | the canvas | `engine/object` |
| `game/core` | saves | `engine/object` |

## Next section

| `game/ignored` | a row outside the section | `engine/ui` |
"""


class LayeringCheck(unittest.TestCase):
    def tree(self, files, table=TABLE):
        root = tempfile.mkdtemp(prefix="layers-")
        self.addCleanup(shutil.rmtree, root)
        os.makedirs(os.path.join(root, "docs"))
        with open(os.path.join(root, "docs", "ARCHITECTURE.md"), "w") as doc:
            doc.write(table)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return root, os.path.join(root, "docs", "ARCHITECTURE.md")

    def test_allows_own_folder_listed_folders_what_those_allow_and_outside_headers(self):
        root, doc = self.tree({
            "engine/log/log.h": "#pragma once\n",
            "engine/object/object.h": '#include "engine/log/log.h"\n#include "object_id.h"\n',
            "engine/ui/canvas.h": '#include "engine/object/object.h"\n#include "engine/log/log.h"\n'
                                  '#include <vector>\n#include "recastnavigation/Recast.h"\n',
            "game/core/save.cpp": '#include "engine/log/log.h"\n',
        })
        self.assertEqual(check_layers.check(root, doc), [])

    def test_reports_each_include_against_the_table_with_file_and_line(self):
        root, doc = self.tree({
            "engine/object/object.h": '#pragma once\n#include "engine/ui/canvas.h"\n',
            "game/core/save.cpp": '#include "engine/object/object.h"\n  #  include "engine/ui/canvas.h"\n',
            "engine/ui/canvas.h": '#include "game/core/save.h"\n',
        })
        self.assertEqual(sorted(check_layers.check(root, doc)), sorted([
            'engine/object/object.h:2: #include "engine/ui/canvas.h": `engine/object` may not include `engine/ui`',
            'engine/ui/canvas.h:1: #include "game/core/save.h": `engine/ui` may not include `game/core`',
            'game/core/save.cpp:2: #include "engine/ui/canvas.h": `game/core` may not include `engine/ui`',
        ]))

    def test_reports_a_folder_without_a_row_and_an_include_of_one(self):
        root, doc = self.tree({
            "game/shop/shop.cpp": '#include "engine/log/log.h"\n',
            "engine/ui/canvas.cpp": '#include "game/ignored/x.h"\n',
        })
        problems = check_layers.check(root, doc)
        self.assertIn("game/shop: folder has no row in the table of " + doc, problems)
        self.assertIn('engine/ui/canvas.cpp:1: #include "game/ignored/x.h": `engine/ui` may not include `game/ignored`',
                      problems)

    def test_reports_a_test_folder_that_mirrors_no_source_folder(self):
        root, doc = self.tree({
            "engine/ui/canvas.h": "#pragma once\n",
            "tests/engine/ui/canvas_test.cpp": '#include "engine/ui/canvas.h"\n',
            "tests/engine/ui/ui_fixture.h": "#pragma once\n",
            "tests/game/ai/jobs_test.cpp": "\n",
            "tests/game/shop/shop_fixture.h": "#pragma once\n",
            "tests/support/test_folder.h": "#pragma once\n",
        })
        self.assertEqual(check_layers.check(root, doc), [
            "tests/game/ai: no source folder `game/ai`: tests sit at the path of the folder they test",
        ])

    def test_reports_a_cycle_and_a_row_naming_an_unknown_folder(self):
        table = TABLE.replace("| `engine/log` | log lines | |", "| `engine/log` | log lines | `engine/ui`, `engine/nope` |")
        root, doc = self.tree({"engine/log/log.h": "#pragma once\n"}, table)
        problems = check_layers.check(root, doc)
        self.assertIn("docs: `engine/log` may include `engine/nope`, which has no row", problems)
        self.assertTrue(any(p.startswith("docs: the folders form a cycle: ") for p in problems), problems)

    def test_a_document_without_the_table_fails(self):
        root, doc = self.tree({"engine/log/log.h": "#pragma once\n"}, "# Architecture\n")
        self.assertEqual(len(check_layers.check(root, doc)), 1)


if __name__ == "__main__":
    unittest.main()
