#!/usr/bin/env python3
"""Writes assets/input/playthrough/Lab_Level_4.txt, the committed route through Lab 4.

Frames count from the level's first frame at 50 frames a second (the headless tests' dt of 0.02).
Each section below is a comment in the written script too. After an edit, check the route with

    python3 tools/levels/lab_level_4_route.py
    BOOSTER_PLAYTHROUGH_FROM=Lab_Level_4 BOOSTER_PLAYTHROUGH_TRACE=1 \\
        build/default/tests/test_app --gtest_filter=Playthrough.TraceFromOneScene

A swimmer sinks slowly and a stroke lifts it about a tile: a stroke every 56 frames holds it at one
depth, every 9 frames it climbs. A stroke pressed just above the surface is a jump.
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
lines = []


def section(text):
    lines.append(f"# {text}")


def hold(first, last, key):
    lines.append(f"{first}-{last}: hold key {key}")


def strokes(first, last, every):
    for f in range(first, last, every):
        hold(f, f + 3, "space")


section("from the start to the vent pit, walking right all the way")
hold(1, 1612, "rightArrow")
section("the intro pool: along the top, let go to sink under the bulkhead, up and out")
strokes(125, 235, 22)
strokes(330, 550, 10)
section("the cistern: drifting down into the first mine, the lane under the surface mines, up and out")
strokes(872, 1360, 56)
strokes(1366, 1440, 9)
section("the vent pit: a running jump into the tornado, rise in it, drift right onto the ledge")
hold(1537, 1560, "space")
hold(1642, 1860, "rightArrow")
section("the hazmat suit and spray; down onto the first platform and spray the viruses on every ride")
hold(1872, 2070, "alt")
hold(2073, 2080, "space")
# walking on the lift as it turns back, to leave it where it turned
hold(2067, 2099, "rightArrow")
hold(2114, 2314, "alt")
hold(2318, 2325, "space")
hold(2313, 2344, "rightArrow")
hold(2362, 2570, "alt")
section("off the last platform onto the landing and into the last pool")
hold(2572, 2585, "space")
hold(2572, 3098, "rightArrow")
section("the last pool: sink under the first mine, hold the lane, up into the tornado")
strokes(2870, 3020, 56)
strokes(3025, 3100, 9)
section("off the tornado's top to the left onto the perch and the syringe, then over onto the walkway")
hold(3168, 3236, "leftArrow")
hold(3240, 3471, "rightArrow")
hold(3274, 3290, "space")
section("the syringe for the sick worker, a step back, a jump over the cured one")
hold(3474, 3477, "alt")
hold(3500, 3518, "leftArrow")
hold(3522, 3628, "rightArrow")
hold(3524, 3540, "space")
section("the spray again, up onto the sump's platform, spray the second leak's viruses, off to the goal")
hold(3602, 3612, "space")
hold(3640, 3802, "alt")
hold(3794, 4100, "rightArrow")
hold(3806, 3816, "space")
section("continue from the level-complete screen")
lines.append("4020: hold key enter")

out = os.path.join(ROOT, "assets", "input", "playthrough", "Lab_Level_4.txt")
with open(out, "w") as f:
    f.write("# Lab 4, from the level's first frame: the safe pool, the mined cistern, the vent, the suit and\n"
            "# the spray over the channel's platforms, the last pool and its tornado, the cure, the sump, the\n"
            "# goal. Written by tools/levels/lab_level_4_route.py.\n")
    f.write("\n".join(lines) + "\n")
print(f"wrote {os.path.relpath(out, ROOT)}: {sum(1 for l in lines if not l.startswith('#'))} lines")
