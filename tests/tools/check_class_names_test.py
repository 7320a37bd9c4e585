#!/usr/bin/env python3
"""The duplicate class name check on small trees: what it reports and what it leaves alone."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import check_class_names  # noqa: E402


class ClassNameCheck(unittest.TestCase):
    def duplicates(self, files):
        root = tempfile.mkdtemp(prefix="class-names-")
        self.addCleanup(shutil.rmtree, root)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        return check_class_names.find_duplicates(root, ["engine"])

    def test_two_classes_of_one_name_in_two_targets_are_reported(self):
        found = self.duplicates({
            "engine/ui/image.h": "namespace engine {\nclass Image : public Graphic {\n int a;\n};\n}\n",
            "engine/render/image.h": "namespace engine {\nstruct Image {\n int w;\n};\n}\n",
        })
        self.assertEqual(found, {"engine::Image": ["engine/render/image.h", "engine/ui/image.h"]})

    def test_nested_namespaces_and_inline_namespaces_are_followed(self):
        found = self.duplicates({
            "engine/a.h": "namespace engine::detail { struct State { }; }\n",
            "engine/b.h": "namespace engine { namespace detail { class State final { }; } }\n",
        })
        self.assertIn("engine::detail::State", found)

    def test_what_is_not_a_second_definition_is_left_alone(self):
        found = self.duplicates({
            "engine/a.h": """namespace engine {
class Image;                               // a declaration
enum class Image2 { A };                   // an enum
struct Outer { struct Job { int a; }; };   // a nested class
template <class T> struct Box { };
namespace { struct Local { }; }            // file-local
// struct Image { };  in a comment
const char* text = "struct Image { };";
}
""",
            "engine/b.cpp": """namespace engine {
struct Outer::Worker { int b; };          // out of line, of another name
template <> struct Box<int> { };          // a specialisation
namespace { struct Local { }; }
struct Job { };                            // not Outer::Job
void f() { struct Image { } inside; }     // a local class
}
""",
        })
        self.assertEqual(found, {})


if __name__ == "__main__":
    unittest.main()
