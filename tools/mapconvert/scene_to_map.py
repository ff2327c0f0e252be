#!/usr/bin/env python3
"""Turns a scene written with one sprite object per tile into a Tiled map and a short scene.

    tools/mapconvert/scene_to_map.py assets Lab_Level_1 [OBJECT...]

Reads assets/scenes/<Scene>.json and writes assets/maps/<Scene>.tmj (tile layers on the Basic
tileset, object layers of template objects) and the scene again, now naming the map and keeping
only what a map cannot hold (managers, cameras, the interface, objects with children of their
own, and the OBJECTs named on the command line, which tests look up as they are). The map's
"originX"/"originY" keep every place where the scene had it.
It was used once to bring the first levels over; new levels are drawn in Tiled.
"""
import json
import math
import re
import sys
from pathlib import Path

TILES = ["grass", "dirt", "stone", "platform", "ladder", "water_top_0", "water_top_1", "water",
         "quicksand_top", "quicksand"]
# Inline objects of the old scenes that have a template now, by their behaviour.
ZONES = {"Ladder_Behaviour": "Ladder", "Quicksand_Behaviour": "Quicksand", "Water_Behaviour": "Water"}
MARGIN, SKY = 2, 8


def comp(o, t):
    return next((c for c in o.get("components", []) if c["type"] == t), None)


def tile_children(o):
    ch = o.get("children", [])
    tiles = [c for c in ch if len(c.get("components", [])) == 1 and c["components"][0]["type"] == "SpriteRenderer"
             and c["components"][0].get("fields", {}).get("sprite", "").startswith("tiles/")]
    return tiles, [c for c in ch if c not in tiles]


def fits(o, tiles, box):
    """Whether a ground object's collider is exactly its tiles (else it stays a scene object)."""
    ox, oy = pos(o)
    size = box["fields"]["size"]
    xs = [ox + pos(t)[0] for t in tiles]
    ys = [oy + pos(t)[1] for t in tiles]
    return math.isclose(max(xs) - min(xs) + 1, size[0]) and math.isclose(max(ys) - min(ys) + 1, size[1])


def pos(o):
    p = o.get("position", [0, 0])
    return float(p[0]), float(p[1])


def main(assets, scene, *kept):
    assets = Path(assets)
    src = json.loads((assets / "scenes" / f"{scene}.json").read_text())
    layers = {}  # name -> {(col, row): tile}, with settings
    settings = {}
    objects, keep = [], []

    def put(layer, x, y, sprite, order=0, opacity=1.0):
        layers.setdefault(layer, {})[(round(x - 0.5), round(y - 0.5))] = TILES.index(sprite.split("/")[1])
        settings.setdefault(layer, (order, opacity))

    for o in src["objects"]:
        tiles, rest = tile_children(o)
        ox, oy = pos(o)
        zone = next((ZONES[c["type"]] for c in o.get("components", []) if c["type"] in ZONES), None)
        box = comp(o, "BoxCollider")
        if o.get("name") in kept:
            keep.append(o)
        elif "template" in o and "position" in o and not o.get("children") and not o.get("components"):
            objects.append(("template", o))
        elif tiles and (zone or (box and not box.get("fields", {}).get("isTrigger") and fits(o, tiles, box))
                        or not o.get("components")):
            for t in tiles:
                f = t["components"][0]["fields"]
                tx, ty = pos(t)
                order, alpha = f.get("sortingOrder", 0), f.get("color", [1, 1, 1, 1])[3]
                name = {"Ladder": "Ladders", "Quicksand": "Quicksand_Tiles", "Water": "Water_Tiles"}.get(zone, "Ground")
                put(name, ox + tx, oy + ty, f["sprite"], order, 0.75 if zone == "Water" else alpha)
            if zone:
                objects.append(("zone", dict(o, template=zone)))
            assert not rest or (zone == "Water" and [c["name"] for c in rest] == ["Splash"]), \
                f"{o['name']}: children that are not tiles"
        elif o.get("tag") == "WaterSurface":
            objects.append(("zone", dict(o, template="Water_Surface")))
        else:
            keep.append(o)

    cells = [c for layer in layers.values() for c in layer]
    xs = [c[0] for c in cells] + [pos(o)[0] for _, o in objects]
    ys = [c[1] for c in cells] + [pos(o)[1] for _, o in objects]
    sx, sy = MARGIN - math.floor(min(xs)), MARGIN - math.floor(min(ys))
    width = math.ceil(max(xs)) + sx + MARGIN + 1
    height = math.ceil(max(ys)) + sy + SKY

    def px(x, y):  # world (old) to map pixels
        return (x + sx) * 16, (height - (y + sy)) * 16

    tiled_layers, next_id = [], 1
    for name, cells in layers.items():
        data = [0] * (width * height)
        for (c, r), t in cells.items():
            data[(height - 1 - (r + sy)) * width + c + sx] = t + 1
        order, opacity = settings[name]
        layer = {"type": "tilelayer", "id": next_id, "name": name, "width": width, "height": height, "x": 0, "y": 0,
                 "opacity": opacity, "visible": True, "data": data}
        if order:
            layer["properties"] = [{"name": "sortingOrder", "type": "int", "value": order}]
        tiled_layers.append(layer)
        next_id += 1

    map_objects, oid = [], 1
    for kind, o in objects:
        x, y = pos(o)
        entry = {"id": oid, "name": o.get("name", ""), "type": o["template"], "rotation": 0, "visible": True}
        props = []
        box = comp(o, "BoxCollider")
        size = None
        if kind == "zone":
            size = box["fields"]["size"]
        for ctype, fields in o.get("override", {}).items():
            for k, v in fields.items():
                if ctype == "BoxCollider" and k == "size":
                    size = v
                    continue
                t = "bool" if isinstance(v, bool) else "int" if isinstance(v, int) else \
                    "float" if isinstance(v, float) else "string"
                props.append({"name": f"{ctype}.{k}", "type": t,
                              "value": v if t != "string" or isinstance(v, str) else json.dumps(v)})
        if size:
            left, top = px(x - size[0] / 2, y + size[1] / 2)
            entry.update(x=left, y=top, width=size[0] * 16, height=size[1] * 16)
        else:
            entry.update(x=px(x, y)[0], y=px(x, y)[1], width=0, height=0, point=True)
        if props:
            entry["properties"] = props
        map_objects.append(entry)
        oid += 1
    tiled_layers.append({"type": "objectgroup", "id": next_id, "name": "Objects", "draworder": "topdown",
                         "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": map_objects})
    next_id += 1

    tmj = {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
           "renderorder": "right-down", "infinite": False, "width": width, "height": height,
           "tilewidth": 16, "tileheight": 16, "compressionlevel": -1, "nextlayerid": next_id, "nextobjectid": oid,
           "properties": [{"name": "originX", "type": "float", "value": float(-sx)},
                          {"name": "originY", "type": "float", "value": float(-sy)}],
           "tilesets": [{"firstgid": 1, "source": "../tilesets/Basic.tsj"}], "layers": tiled_layers}
    (assets / "maps").mkdir(exist_ok=True)
    text = json.dumps(tmj, indent=1)
    # Tiled writes a layer's data on one line; so do we, to keep the files short.
    text = re.sub(r'"data": \[[^\]]*\]', lambda m: '"data": ' + json.dumps(json.loads(m.group(0)[8:])), text)
    (assets / "maps" / f"{scene}.tmj").write_text(text + "\n")

    out = {"map": scene, "objects": keep}
    (assets / "scenes" / f"{scene}.json").write_text(json.dumps(out, indent=1) + "\n")
    print(f"{scene}: {width}x{height} tiles, {len(map_objects)} objects, {len(keep)} scene objects, shift {sx},{sy}")


if __name__ == "__main__":
    main(*sys.argv[1:])
