#!/usr/bin/env python3
"""Renders the whole of Lab 5 with the game into docs/levels/Lab_Level_5.png.

As for Lab 4 (whose PNG reader and writer this borrows): tmxrasterizer knows nothing of the
templates, so the game takes the picture. A copy of the assets gets a Lab 5 scene with a fixed
camera and no interface; five headless screenshots, each a fifth of the map wide, are stitched at
16 pixels a unit. The boss is switched off until its wake trigger, so it is not in the picture.
Run from the repository root after building:

    python3 tools/levels/lab_level_5_overview.py [build/default/booster]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from lab_level_4_overview import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOOSTER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "booster")
MAP_W = 194
SHOTS = 5
VIEW_W = MAP_W / SHOTS
HALF_H = VIEW_W / 2 * 9 / 16  # the headless screen is 16:9; the top of the hall's roof is cut
UNIT_PX = 16


def main():
    tmp = tempfile.mkdtemp(prefix="lab5_overview_")
    try:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        scene = json.load(open(os.path.join(ROOT, "assets", "scenes", "Lab_Level_5.json")))
        shots = []
        for i in range(SHOTS):
            cx = VIEW_W * (i + 0.5)
            objs = []
            for o in scene["objects"]:
                if o.get("name") in ("CM_Camera", "Gameplay_GUI") or o.get("template") in ("Fade_Overlay",
                                                                                        "Pause_Menu"):
                    continue
                o = json.loads(json.dumps(o))
                if o.get("name") == "GUI_Camera":
                    o["position"] = [cx, HALF_H, -10]
                    o["components"] = [c for c in o["components"] if c["type"] == "Camera"]
                    o["components"][0]["fields"]["orthographicSize"] = HALF_H
                objs.append(o)
            with open(os.path.join(assets, "scenes", "Lab_Level_5.json"), "w") as f:
                json.dump(dict(scene, objects=objs), f)
            shot = os.path.join(tmp, "view_%d.png" % i)
            subprocess.run([BOOSTER, "--headless", "--assets", assets, "--scene", "Lab_Level_5", "--frames", "40",
                            "--dt", "0.02", "--data-dir", os.path.join(tmp, "data"), "--screenshot", shot],
                           check=True, stdout=subprocess.DEVNULL)
            shots.append(read_png(shot))
        sw, sh = shots[0][0], shots[0][1]
        tile_w = int(VIEW_W * UNIT_PX)
        out_w, out_h = tile_w * SHOTS, int(2 * HALF_H * UNIT_PX)
        rows = []
        for y in range(out_h):
            sy = min(sh - 1, y * sh // out_h)
            line = bytearray()
            for x in range(out_w):
                i, px = divmod(x, tile_w)
                sx = min(sw - 1, px * sw // tile_w)
                line += shots[i][2][sy][sx * 3:sx * 3 + 3]
            rows.append(bytes(line))
        out = os.path.join(ROOT, "docs", "levels", "Lab_Level_5.png")
        write_png(out, out_w, out_h, rows)
        print("wrote %s: %d x %d" % (os.path.relpath(out, ROOT), out_w, out_h))
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
