#!/usr/bin/env python3
"""Tests of the layering check (CTest test "LayeringCheck").

Each case copies the sources of the repository (or writes a small tree) into a
temporary folder, adds one include and runs tools/check-layering.py over it:
the check must fail and name what the include broke.

Usage: test-check-layering.py [repository root]
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, 'check-layering.py')
ROOT = os.path.abspath(os.path.join(HERE, '..'))


def run_check(root):
    result = subprocess.run([sys.executable, CHECK, root], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            universal_newlines=True)
    return result.returncode, result.stdout


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'w', encoding='utf-8') as handle:
        handle.write(text)


def append_include(root, path, header):
    with open(os.path.join(root, path), 'a', encoding='utf-8') as handle:
        handle.write('\n#include "%s"\n' % header)


class RepositoryTree(unittest.TestCase):
    """The engine's own sources, with one include added."""

    def setUp(self):
        self.temp = tempfile.mkdtemp(prefix='layering-')
        for top in ('SDK', 'Src'):
            shutil.copytree(os.path.join(ROOT, top), os.path.join(self.temp, top),
                            ignore=shutil.ignore_patterns('*.txt', '*.cmake'))

    def tearDown(self):
        shutil.rmtree(self.temp)

    def first_source(self, folder):
        names = sorted(n for n in os.listdir(os.path.join(self.temp, folder)) if n.endswith('.cpp'))
        self.assertTrue(names, folder)
        return folder + '/' + names[0]

    def test_the_tree_as_it_stands_passes(self):
        status, output = run_check(self.temp)
        self.assertEqual(0, status, output)

    def test_an_include_back_across_a_broken_cycle_fails_naming_it(self):
        # (source folder, header of the folder that already uses it)
        cases = [
            ('Engine/Render2D', 'Engine/UI/core_FuiControl.h', 'Engine/UI'),
            ('Engine/Scene', 'Engine/CutScene/core_CutScene.h', 'Engine/CutScene'),
            ('Engine/Render', 'Engine/Geometry/core_GeomEntity.h', 'Engine/Geometry'),
        ]
        for folder, header, other in cases:
            with self.subTest(folder=folder, header=header):
                source = self.first_source('Src/' + folder)
                with open(os.path.join(self.temp, source), encoding='utf-8') as handle:
                    original = handle.read()
                append_include(self.temp, source, header)
                status, output = run_check(self.temp)
                write(self.temp, source, original)
                self.assertEqual(1, status, output)
                cycles = [line for line in output.splitlines() if 'in a cycle:' in line]
                self.assertEqual(1, len(cycles), output)
                members = cycles[0].split('cycle:')[1].strip().split(', ')
                self.assertIn(folder, members)
                self.assertIn(other, members)
                self.assertIn('%s -> %s (%s:' % (folder, other, source), output)


class SmallTree(unittest.TestCase):
    """A tree of a few files, to pin what the check reports."""

    def setUp(self):
        self.temp = tempfile.mkdtemp(prefix='layering-')
        write(self.temp, 'SDK/Inc/Tier0/Utils/util_A.h', '#pragma once\n')
        write(self.temp, 'SDK/Inc/Engine/Alpha/core_Alpha.h', '#pragma once\n#include "Tier0/Utils/util_A.h"\n')
        write(self.temp, 'SDK/Inc/Engine/Beta/core_Beta.h', '#pragma once\n#include "Engine/Alpha/core_Alpha.h"\n')
        write(self.temp, 'SDK/Inc/Engine/Gamma/core_Gamma.h', '#pragma once\n#include "Engine/Beta/core_Beta.h"\n')
        write(self.temp, 'Src/Engine/Alpha/Alpha.cpp', '#include "Engine/Alpha/core_Alpha.h"\n')

    def tearDown(self):
        shutil.rmtree(self.temp)

    def test_a_chain_without_a_cycle_passes(self):
        status, output = run_check(self.temp)
        self.assertEqual(0, status, output)

    def test_a_cycle_through_three_folders_names_each_link(self):
        append_include(self.temp, 'Src/Engine/Alpha/Alpha.cpp', 'Engine/Gamma/core_Gamma.h')
        status, output = run_check(self.temp)
        self.assertEqual(1, status, output)
        self.assertIn('in a cycle: Engine/Alpha, Engine/Beta, Engine/Gamma', output)
        self.assertIn('Engine/Alpha -> Engine/Gamma (Src/Engine/Alpha/Alpha.cpp:3)', output)
        self.assertIn('Engine/Beta -> Engine/Alpha (SDK/Inc/Engine/Beta/core_Beta.h:2)', output)
        self.assertIn('Engine/Gamma -> Engine/Beta (SDK/Inc/Engine/Gamma/core_Gamma.h:2)', output)

    def test_an_upward_include_between_modules_fails(self):
        append_include(self.temp, 'SDK/Inc/Tier0/Utils/util_A.h', 'Engine/Alpha/core_Alpha.h')
        status, output = run_check(self.temp)
        self.assertEqual(1, status, output)
        self.assertIn('SDK/Inc/Tier0/Utils/util_A.h:3: Tier0 must not include "Engine/Alpha/core_Alpha.h"', output)


if __name__ == '__main__':
    if len(sys.argv) > 1 and not sys.argv[1].startswith('-'):
        ROOT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
