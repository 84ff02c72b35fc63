#!/usr/bin/env python3
"""The include graph names a circle between folders with the include lines that close it, and
its --check fails on one, also when a relative name ("../match/gm.h") closes it; a tree that
includes one way only passes. Includes within a folder and of the standard library are no
edges."""
import os
import subprocess
import sys
import tempfile

graph = sys.argv[1]


def write(root, path, *includes):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write("".join(f"#include {i}\n" for i in includes))


def run(root):
    r = subprocess.run([sys.executable, graph, "--game", "--check", root], capture_output=True,
                       text=True)
    return r.returncode, r.stdout.splitlines()


failures = []
with tempfile.TemporaryDirectory() as root:
    write(root, "match/gm.cpp", '"match/gm.h"', '"combat/player.h"', "<vector>")
    write(root, "combat/player.h", '"weapons/gun.h"')
    write(root, "weapons/gun.cpp", '"weapons/gun.h"', '"engine/api/world.h"')
    got = run(root)
    if got != (0, []):
        failures.append(f"one way: got {got}")
    write(root, "weapons/gun.h", '"match/gm.h"')
    want = (1, ["circle: combat match weapons",
                "  combat -> weapons: combat/player.h:1",
                "  match -> combat: match/gm.cpp:2",
                "  weapons -> match: weapons/gun.h:1"])
    got = run(root)
    if got != want:
        failures.append(f"circle: got {got}, want {want}")
    # The same circle closed by a relative name, read from the including file's folder.
    write(root, "weapons/gun.h", '"../match/gm.h"')
    got = run(root)
    if got != want:
        failures.append(f"circle through ../: got {got}, want {want}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
