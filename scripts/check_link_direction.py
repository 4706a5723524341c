#!/usr/bin/env python3
"""Fails when a library needs a symbol that only a library of a higher layer
defines: the include check cannot see a function declared below and defined
above. Reads the static libraries of a build folder with nm."""
import os
import re
import subprocess
import sys

# Lowest first; libraries of one layer may use each other.
LAYERS = [
    ["zt_platform"],
    ["zt_core"],
    ["zt_business"],
    ["zt_scheduling"],
    ["zt_dataio", "zt_solvers", "zt_conversion", "zt_integration"],
    ["zt_gui"],
    ["zt_app"],
]


LINE = re.compile(r"^(.+?) ([A-Za-z?])((?: [0-9a-f]+){0,2})$")


def symbols(path, flag):
    out = subprocess.run(["nm", "-C", "--format=posix", flag, path],
                         check=True, capture_output=True, text=True).stdout
    names = set()
    for line in out.splitlines():
        match = LINE.match(line.rstrip())
        # Member headers ("lib.a[x.o]:") do not match.
        if not match:
            continue
        if flag == "--defined-only" and match.group(2) in "Uwv":
            continue
        names.add(match.group(1))
    return names


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    libs = {}
    for dirpath, _, files in os.walk(build):
        for f in files:
            if f.startswith("libzt_") and f.endswith(".a"):
                libs[f[3:-2]] = os.path.join(dirpath, f)
    level = {name: i for i, layer in enumerate(LAYERS) for name in layer}
    defined = {name: symbols(path, "--defined-only") for name, path in libs.items()}
    failures = 0
    for name, path in sorted(libs.items(), key=lambda kv: level.get(kv[0], 99)):
        if name not in level:
            continue  # test support and the like, above every layer
        own_and_below = set()
        for other, syms in defined.items():
            if level.get(other, 99) <= level[name]:
                own_and_below |= syms
        needed = symbols(path, "--undefined-only") - own_and_below
        for other, syms in sorted(defined.items()):
            if level.get(other, -1) <= level[name]:
                continue
            upward = sorted(needed & syms)
            for sym in upward:
                print(f"{name} needs {sym} from {other}", file=sys.stderr)
            failures += len(upward)
    print(f"link direction: {failures} upward symbol(s) in {len(libs)} libraries")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
