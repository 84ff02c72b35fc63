#!/usr/bin/env python3
"""The include check reports each wrong include of a small fixture tree (game files and the
engine's door), and nothing else."""
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
checker = sys.argv[1]
result = subprocess.run([sys.executable, checker, os.path.join(here, "include_fixture")],
                        capture_output=True, text=True)
expected = [
    'match/wrong.cpp:5: "engine/core/data.h": engine header outside engine/api/',
    "match/wrong.cpp:6: <nlohmann/json.hpp>: third-party header outside the engine's door",
    "match/wrong.cpp:7: <DetourCrowd.h>: third-party header outside the engine's door",
    "match/wrong.cpp:8: <SDL2/SDL.h>: third-party header outside the engine's door",
    "match/wrong.cpp:9: <jni.h>: third-party header outside the engine's door",
    'match/wrong.cpp:10: "platform/sdl/painter.h": not a game or engine/api/ header',
    'ui/engine_inside.h:5: "engine/core/world.h": engine header outside engine/api/',
    'ui/engine_inside.h:6: "upright.h": not a game or engine/api/ header',
    'ui/engine_inside.h:7: "../engine/core/world.h": engine header outside engine/api/',
    "engine/core/inner.h:4: nlohmann/json.hpp: third-party header behind engine/api/",
    "engine/core/secret.h: engine-internal header reachable from engine/api/",
]
got = result.stdout.splitlines()
ok = result.returncode == 1 and got == expected
if not ok:
    print("exit status", result.returncode, "(want 1)")
    print("got:\n  " + "\n  ".join(got))
    print("want:\n  " + "\n  ".join(expected))
sys.exit(0 if ok else 1)
