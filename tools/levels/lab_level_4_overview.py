#!/usr/bin/env python3
"""Renders the whole of Lab 4 with the game into docs/levels/Lab_Level_4.png.

tmxrasterizer draws only tiles and pins for the objects (it knows nothing of the templates), so
the overview is taken by the game: a copy of the assets whose Lab 4 scene has a fixed camera and
no interface, five headless screenshots 50 units wide, stitched and scaled to 16 pixels a unit.
Run from the repository root after building:

    python3 tools/levels/lab_level_4_overview.py [build/default/booster]
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
BOOSTER = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default", "booster")
VIEW_W = 50.0  # units in one screenshot
HALF_H = VIEW_W / 2 * 9 / 16  # the headless screen is 16:9
CENTRES = [25, 75, 125, 175, 225]  # the map is 250 units wide
UNIT_PX = 16


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, f"{path}: unexpected PNG format"
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if bpp == 4:
            rgb = bytearray(w * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[0::4], line[1::4], line[2::4]
            rows.append(bytes(rgb))
        else:
            rows.append(bytes(line))
        prev = line
    return w, h, rows


def write_png(path, w, h, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\x00" + r for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    tmp = tempfile.mkdtemp(prefix="lab4_overview_")
    try:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        scene = json.load(open(os.path.join(ROOT, "assets", "scenes", "Lab_Level_4.json")))
        shots = []
        for cx in CENTRES:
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
            with open(os.path.join(assets, "scenes", "Lab_Level_4.json"), "w") as f:
                json.dump(dict(scene, objects=objs), f)
            shot = os.path.join(tmp, f"view_{cx}.png")
            subprocess.run([BOOSTER, "--headless", "--assets", assets, "--scene", "Lab_Level_4", "--frames", "40",
                            "--dt", "0.02", "--data-dir", os.path.join(tmp, "data"), "--screenshot", shot],
                           check=True, stdout=subprocess.DEVNULL)
            shots.append(read_png(shot))
        sw, sh = shots[0][0], shots[0][1]
        out_w = int(VIEW_W * UNIT_PX) * len(shots)
        out_h = int(2 * HALF_H * UNIT_PX)
        rows = []
        for y in range(out_h):
            sy = min(sh - 1, y * sh // out_h)
            line = bytearray()
            for x in range(out_w):
                i, px = divmod(x, int(VIEW_W * UNIT_PX))
                sx = min(sw - 1, px * sw // int(VIEW_W * UNIT_PX))
                line += shots[i][2][sy][sx * 3:sx * 3 + 3]
            rows.append(bytes(line))
        out = os.path.join(ROOT, "docs", "levels", "Lab_Level_4.png")
        write_png(out, out_w, out_h, rows)
        print(f"wrote {os.path.relpath(out, ROOT)}: {out_w} x {out_h}")
    finally:
        shutil.rmtree(tmp)


if __name__ == "__main__":
    main()
