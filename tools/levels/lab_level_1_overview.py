#!/usr/bin/env python3
"""Renders the whole of Lab 1 with the game into docs/levels/Lab_Level_1.png.

tmxrasterizer shows the map's objects only as pins, so the game takes the picture: a copy of the
assets whose Lab 1 scene has a fixed camera that sees the map's full height, the interface switched
off (the map's trigger zones still name its monitor) and the security camera off; one headless
screenshot per stretch of the map, joined side by side at 15 pixels a unit. Germs that walk in on a
trigger are not in the picture. Run from the repository root after building:

    python3 tools/levels/lab_level_1_overview.py [build/default/booster]
"""
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from lab_level_4_overview import read_png, write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOOSTER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "booster")
MAP = json.load(open(os.path.join(ROOT, "assets", "maps", "Lab_Level_1.tmj")))
HALF_H = MAP["height"] / 2
VIEW_W = 2 * HALF_H * 16 / 9  # the headless screen is 16:9
UNIT_PX = 15


def scene_for(centre_x, scene):
    objs = []
    for o in json.loads(json.dumps(scene["objects"])):
        if o.get("template") in ("Fade_Overlay", "Pause_Menu"):
            continue
        name = o.get("name")
        if name == "GUI_Camera":
            o["position"] = [centre_x, HALF_H, -10]
            o["components"] = [c for c in o["components"] if c["type"] == "Camera"]
            o["components"][0]["fields"]["orthographicSize"] = HALF_H
        elif name == "CM_Camera":
            for c in o["components"]:
                if c["type"] == "FollowCamera":
                    c["fields"].update(follow=None, camera=None)
                else:
                    c["fields"]["enabled"] = False
        elif name == "Gameplay_GUI":
            o["active"] = False
        elif name == "Security_Camera":
            o["components"][0]["enabled"] = False
        objs.append(o)
    return dict(scene, objects=objs)


def screenshot(assets, data, scene, path):
    with open(os.path.join(assets, "scenes", "Lab_Level_1.json"), "w") as f:
        json.dump(scene, f)
    subprocess.run([BOOSTER, "--headless", "--assets", assets, "--scene", "Lab_Level_1", "--frames", "3", "--dt",
                    "0.02", "--data-dir", data, "--screenshot", path], check=True, stdout=subprocess.DEVNULL)
    return read_png(path)


def main():
    scene = json.load(open(os.path.join(ROOT, "assets", "scenes", "Lab_Level_1.json")))
    with tempfile.TemporaryDirectory(prefix="lab1_overview_") as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        shots = [screenshot(assets, os.path.join(tmp, "data"), scene_for(VIEW_W * (i + 0.5), scene),
                            os.path.join(tmp, "view_%d.png" % i))
                 for i in range(math.ceil(MAP["width"] / VIEW_W))]
    # Nearest pixels: each output column finds its stretch and its place in that screenshot.
    sw, sh, _ = shots[0]
    out_w, out_h = MAP["width"] * UNIT_PX, MAP["height"] * UNIT_PX
    columns = []
    for x in range(out_w):
        i, within = divmod(x / UNIT_PX, VIEW_W)
        columns.append((int(i), 3 * min(sw - 1, int(within * sw / VIEW_W))))
    rows = [b"".join(shots[i][2][min(sh - 1, y * sh // out_h)][p:p + 3] for i, p in columns) for y in range(out_h)]
    out = os.path.join(ROOT, "docs", "levels", "Lab_Level_1.png")
    write_png(out, out_w, out_h, rows)
    print("wrote %s: %d x %d" % (os.path.relpath(out, ROOT), out_w, out_h))


if __name__ == "__main__":
    main()
