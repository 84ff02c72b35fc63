#!/usr/bin/env python3
"""The layer check names the circle of a small fixture tree (two folders including each other),
leaves out a folder that depends one way and a folder's includes of itself, and fails on it."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
script = sys.argv[1]
fixture = os.path.join(here, "layer_fixture")
check = subprocess.run([sys.executable, script, "--check", fixture], capture_output=True,
                       text=True)
graph = subprocess.run([sys.executable, script, fixture], capture_output=True, text=True)
want_check = ["circle: engine/high <-> engine/low"]
want_graph = [
    "engine/high -> engine/low  (1 includes)",
    "engine/low -> engine/high  (1 includes)",
    "engine/side -> engine/low  (1 includes)",
    "circle: engine/high <-> engine/low",
]
ok = (check.returncode == 1 and check.stdout.splitlines() == want_check and
      graph.returncode == 0 and graph.stdout.splitlines() == want_graph)
if not ok:
    print("--check: exit status", check.returncode, "(want 1), got:\n  " +
          "\n  ".join(check.stdout.splitlines()))
    print("graph: got:\n  " + "\n  ".join(graph.stdout.splitlines()))
sys.exit(0 if ok else 1)
