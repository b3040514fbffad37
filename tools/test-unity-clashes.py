#!/usr/bin/env python3
"""Tests of the unity batch check (CTest test "UnityClashCheck").

Each case writes two small test sources into a temporary folder and runs
tools/unity-clashes.py over them as one batch (and as two batches): one batch
must fail naming the clashing name and both files when the case clashes, and
pass otherwise; two batches always pass.
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'unity-clashes.py')

# (what, first file, second file, the name reported or None)
CASES = [
    ("overloads in anonymous namespaces",
     "namespace {\nbool Near(float a, float b) { return a == b; }\n}\n",
     "namespace {\nbool Near(int a, int b, int c = 1) { return a == b; }\n}\n", "Near"),
    ("a fixture class of the same name",
     "namespace {\nclass LoaderTest : public ::testing::Test {};\n}\nTEST_F(LoaderTest, A) {}\n",
     "namespace {\nstruct LoaderTest : ::testing::Test { int n = 0; };\n}\n", "LoaderTest"),
    ("static functions",
     "static int Count(const char* text) { return 1; }\n",
     "static int Count(int n) { return n; }\n", "Count"),
    ("constants",
     "namespace {\nconst float PI = 3.14f;\n}\n",
     "namespace {\nconstexpr double PI = 3.14159;\n}\n", "PI"),
    ("enumerators of unnamed enums",
     "namespace {\nenum : unsigned { VT_VECTOR2 = 12, VT_VECTOR3 = 13 };\n}\n",
     "namespace {\nenum { VT_COLOUR = 7, VT_VECTOR3 = 13 };\n}\n", "VT_VECTOR3"),
    ("macros",
     "#define EXPECT_CLOSE(a, b) EXPECT_NEAR(a, b, 1e-3)\n",
     "#define EXPECT_CLOSE(a, b) EXPECT_NEAR(a, b, 1e-6)\n", "EXPECT_CLOSE"),
    ("a local name hiding a namespace the other file qualifies with",
     "namespace {\nstruct Base { virtual ~Base() = default; };\n}\n",
     "class TestResource : public Base::Resource {};\n", "Base"),
    ("a local function beside a call of a header's function of that name",
     "namespace {\nstd::vector<int> MapTable(std::vector<int> ids, int damage) { return ids; }\n}\n",
     "using namespace StageFixtures;\nTEST(Loot, A) { EXPECT_FALSE(MapTable(3).empty()); }\n", "MapTable"),
    ("names of a named namespace",
     "namespace WalkerTest {\nnamespace {\nvoid Hit(int n) {}\n}\n}\n",
     "namespace WalkerTest {\nnamespace {\nvoid Hit(long n) {}\n}\n}\n", "WalkerTest::Hit"),
    ("distinct names", "namespace {\nint FolderStreamText() { return 0; }\n}\n",
     "namespace {\nint Contents() { return 1; }\n}\n", None),
    ("members, locals and gtest macros are not file-local names",
     "namespace {\nstruct A { int Count() const; int value = 0; };\n}\n"
     "TEST(Suite, One) { struct Case { int n; }; int local = 0; (void)local; }\n",
     "namespace {\nstruct B { int Count() const; int value = 1; };\n}\n"
     "TEST(Suite, Two) { struct Case { long n; }; int local = 1; (void)local; }\n", None),
    ("comments and strings are not code",
     "// namespace { int Shared; }\nconst char* kText = \"static int Shared = 1;\";\n",
     "namespace {\nint Shared = 2; // Shared\n}\n", None),
    ("the same name in different named namespaces",
     "namespace One {\nnamespace {\nint Helper() { return 1; }\n}\n}\n",
     "namespace Two {\nnamespace {\nint Helper() { return 2; }\n}\n}\n", None),
]


def run_check(*batches):
    arguments = []
    for batch in batches:
        if arguments:
            arguments.append("--")
        arguments.extend(batch)
    result = subprocess.run([sys.executable, CHECK] + arguments, stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, universal_newlines=True)
    return result.returncode, result.stdout


class UnityClashes(unittest.TestCase):
    def test_cases(self):
        for what, first, second, name in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                paths = []
                for index, text in enumerate((first, second)):
                    paths.append(os.path.join(folder, "File%dTest.cpp" % index))
                    with open(paths[-1], "w", encoding="utf-8") as handle:
                        handle.write(text)
                status, output = run_check(paths)
                if name is None:
                    self.assertEqual((status, output), (0, ""))
                else:
                    self.assertEqual(status, 1, output)
                    self.assertIn("'%s'" % name, output)
                    self.assertIn(paths[0], output)
                    self.assertIn(paths[1], output)
                # Apart, no two files meet.
                self.assertEqual(run_check(paths[:1], paths[1:]), (0, ""))


if __name__ == "__main__":
    unittest.main()
