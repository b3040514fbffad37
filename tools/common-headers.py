#!/usr/bin/env python3
"""Prints the engine and test-support headers that a share of the given sources
include, directly or through other headers, one absolute path a line: the
headers worth parsing once per test program (its precompiled header).

  common-headers.py ROOT SHARE SOURCE...

ROOT is the repository, SHARE the least share of the sources (0 to 1) that
must reach a header. Includes are looked up beside the including file, then
in the public header folders; system headers and headers not found are left
out (the compiler still finds them)."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def main():
    root, share, sources = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
    public = [os.path.join(root, folder) for folder in
              ("SDK/Inc", "Tests/Support/Inc", "Tests/Support/Engine/Inc")]
    reached_by = {}  # header -> its own includes, resolved
    texts = {}

    def includes(path):
        if path not in reached_by:
            try:
                with open(path, encoding="utf-8", errors="replace") as file:
                    text = file.read()
            except OSError:
                text = ""
            found = []
            for name in INCLUDE.findall(text):
                for folder in [os.path.dirname(path)] + public:
                    candidate = os.path.normpath(os.path.join(folder, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
                        break
            reached_by[path] = found
        return reached_by[path]

    counts = {}
    for source in sources:
        seen = set()
        stack = list(includes(source))
        while stack:
            header = stack.pop()
            if header in seen:
                continue
            seen.add(header)
            stack.extend(includes(header))
        for header in seen:
            if any(header.startswith(folder + os.sep) for folder in public):
                counts[header] = counts.get(header, 0) + 1
    least = max(2, share * len(sources))
    for header in sorted(h for h, n in counts.items() if n >= least):
        print(header)


if __name__ == "__main__":
    main()
