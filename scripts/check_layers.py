#!/usr/bin/env python3
"""Checks the include direction of the sources.

A file includes only from its own layer or a layer below it, and never from
the test, benchmark or fuzz code; other quoted paths (a file's neighbours,
the embedded resources/) are not layers and pass.
Qt headers (<Q...>) may be included only under desktop/. Every violation is
printed as file:line, then the count; the exit status is 1 when there is
any, 2 when the check itself cannot run.

Usage: scripts/check_layers.py [TREE_ROOT]   (default: the tree holding this script)
"""

import os
import re
import sys

# Layers, lowest first. Folders with the same rank are one layer and may
# include each other.
LAYER_RANKS = {
    "platform": 0,
    "core": 1,
    "business": 2,
    "scheduling": 3,
    "dataio": 4,
    "solvers": 4,
    "conversion": 4,
    "integration": 4,
    "gui": 5,
    "app": 6,
    "desktop": 7,
    "automation": 7,
    "tools": 7,
}

# Folders no source may include: the test, benchmark and fuzz code.
FORBIDDEN_FOLDERS = {"tests", "bench", "fuzz"}

# The only folder whose files may include Qt headers.
TOOLKIT_FOLDER = "desktop"

# Allowed exceptions, the one place for them: (file, included path, reason).
# Each entry names why the include cannot go yet; remove it with the cause.
ALLOWED_EXCEPTIONS = [
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLE_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>")
# <QWidget>, <QtWidgets/QWidget>, <QtCore>, <QtCore/qglobal.h>, ...
QT_HEADER = re.compile(r"^(Qt\w*/)?Q\w*(\.h)?$|^Qt\w*/q\w+\.h$")


def strip_block_comments(lines):
    """Yields (line number, text) with /* ... */ spans blanked, so that an
    include inside a comment is not taken for one."""
    in_comment = False
    for number, line in enumerate(lines, 1):
        out = []
        i = 0
        while i < len(line):
            if in_comment:
                end = line.find("*/", i)
                if end < 0:
                    i = len(line)
                else:
                    in_comment = False
                    i = end + 2
            else:
                start = line.find("/*", i)
                cut = line.find("//", i)
                if start < 0 or (0 <= cut < start):
                    out.append(line[i:])
                    break
                out.append(line[i:start])
                in_comment = True
                i = start + 2
        yield number, "".join(out)


def violations_in(root, path, layer):
    """The violations of one file, as (line, included path, what is wrong)."""
    found = []
    full = os.path.join(root, path)
    with open(full, encoding="utf-8", errors="replace") as source:
        lines = source.read().splitlines()
    for number, text in strip_block_comments(lines):
        match = QUOTED_INCLUDE.match(text)
        if match:
            included = match.group(1)
            top = included.split("/", 1)[0] if "/" in included else None
            if QT_HEADER.match(included):
                if layer != TOOLKIT_FOLDER:
                    found.append((number, included, f"Qt header outside {TOOLKIT_FOLDER}/"))
            elif top in FORBIDDEN_FOLDERS:
                found.append((number, included, f"{layer} includes test code ({top}/)"))
            elif top in LAYER_RANKS and LAYER_RANKS[top] > LAYER_RANKS[layer]:
                found.append((number, included, f"{layer} includes the higher layer {top}"))
            continue
        match = ANGLE_INCLUDE.match(text)
        if match and layer != TOOLKIT_FOLDER and QT_HEADER.match(match.group(1)):
            found.append((number, match.group(1), f"Qt header outside {TOOLKIT_FOLDER}/"))
    return found


def source_files(root):
    """(relative path, layer) of every source file of the layer folders."""
    for layer in LAYER_RANKS:
        base = os.path.join(root, layer)
        if not os.path.isdir(base):
            continue
        for folder, subfolders, files in os.walk(base):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root), layer


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if not os.path.isdir(os.path.join(root, "core")):
        print(f"check_layers: {root} holds no core/ folder", file=sys.stderr)
        return 2
    allowed = {(path, included): reason for path, included, reason in ALLOWED_EXCEPTIONS}
    used = set()
    count = 0
    for path, layer in source_files(root):
        for number, included, what in violations_in(root, path, layer):
            key = (path.replace(os.sep, "/"), included)
            if key in allowed:
                used.add(key)
                continue
            print(f"{path}:{number}: {included}: {what}")
            count += 1
    # An exception whose include has gone must leave the list too.
    for key in sorted(set(allowed) - used):
        print(f"{key[0]}: {key[1]}: listed as an exception but no longer included")
        count += 1
    print(f"{count} layering violation(s)")
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
