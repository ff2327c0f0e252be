#!/usr/bin/env python3
"""Lab 2, the storage hall: writes assets/maps/Lab_Level_2.tmj.

This script is the level's source: edit the layout here and run

    python3 tools/levels/lab_level_2.py

(the map it writes opens in Tiled 1.8; small touches can be made there, but the next run of the
script overwrites them). Places are in world units, one tile each, x to the right from the map's
left edge and y up from its bottom edge, as the game counts them.
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TILESET = os.path.join(ROOT, "assets", "tilesets", "Lab_Storage.tsj")
OUT = os.path.join(ROOT, "assets", "maps", "Lab_Level_2.tmj")

W, H = 252, 28
PX = 16
FLOOR = 4  # the hall's floor top

# --------------------------------------------------------------------------------------------
# Tiles by name

with open(TILESET) as f:
    _ts = json.load(f)
GID = {}
for _t in _ts["tiles"]:
    for _p in _t.get("properties", []):
        if _p["name"] == "name":
            GID[_p["value"]] = _t["id"] + 1


def gid(name):
    if name not in GID:
        raise SystemExit(f"Lab_Storage has no tile named {name!r}")
    return GID[name]


def piece_size(piece):
    cols = rows = 0
    while f"{piece}_{cols}_0" in GID:
        cols += 1
    while f"{piece}_0_{rows}" in GID:
        rows += 1
    return cols, rows


class Layer:
    def __init__(self, name):
        self.name = name
        self.cells = [[0] * W for _ in range(H)]

    def set(self, x, y, name):
        """The tile whose bottom-left corner is at world (x, y)."""
        if 0 <= x < W and 0 <= y < H:
            self.cells[H - 1 - y][x] = gid(name) if name else 0

    def get(self, x, y):
        return self.cells[H - 1 - y][x] if 0 <= x < W and 0 <= y < H else 0

    def piece(self, piece, x, y):
        """A multi-tile prop with its bottom-left tile at (x, y); a one-tile prop by its name."""
        if piece in GID:
            self.set(x, y, piece)
            return
        cols, rows = piece_size(piece)
        if not cols:
            raise SystemExit(f"Lab_Storage has no piece {piece!r}")
        for c in range(cols):
            for r in range(rows):
                self.set(x + c, y + rows - 1 - r, f"{piece}_{c}_{r}")


# --------------------------------------------------------------------------------------------
# Solid ground: blocks of floor (concrete) or wall (corrugated steel), tiled by their edges

kind = [[None] * W for _ in range(H)]  # [y][x], y up


def block(x0, x1, y0, y1, k="floor"):
    """Solid from x0 to x1 and y0 to y1 (exclusive ends)."""
    for x in range(x0, x1):
        for y in range(y0, y1):
            kind[y][x] = k


def carve(x0, x1, y0, y1):
    block(x0, x1, y0, y1, None)


oneways = []  # (x0, x1, y): one-way shelves, their top at y + 1


def shelf(x0, x1, y):
    oneways.append((x0, x1, y))


def solid_at(x, y, k):
    if x < 0 or x >= W:
        return True
    if y < 0:
        return True
    if y >= H:
        return False
    return kind[y][x] == k


def ground_tiles(layer):
    rng = random.Random(2)
    for y in range(H):
        for x in range(W):
            k = kind[y][x]
            if not k:
                continue
            n, s = solid_at(x, y + 1, k), solid_at(x, y - 1, k)
            w, e = solid_at(x - 1, y, k), solid_at(x + 1, y, k)
            if not n and not s:
                t = "ledge_left" if not w else "ledge_right" if not e else "ledge_mid"
            elif not n:
                t = "top_left" if not w else "top_right" if not e else ("top_2" if rng.random() < 0.12 else "top")
            elif not s:
                t = "bottom_left" if not w else "bottom_right" if not e else "bottom"
            elif not w:
                t = "left"
            elif not e:
                t = "right"
            elif not solid_at(x - 1, y + 1, k):
                t = "inner_top_left"
            elif not solid_at(x + 1, y + 1, k):
                t = "inner_top_right"
            elif not solid_at(x - 1, y - 1, k):
                t = "inner_bottom_left"
            elif not solid_at(x + 1, y - 1, k):
                t = "inner_bottom_right"
            else:
                r = rng.random()
                t = "fill_2" if r < 0.06 else "fill_3" if r < 0.12 else "fill"
            layer.set(x, y, f"{k}_{t}")
    for x0, x1, y in oneways:
        for x in range(x0, x1):
            layer.set(x, y, "platform_left" if x == x0 else "platform_right" if x == x1 - 1 else "platform_mid")


# --------------------------------------------------------------------------------------------
# Objects

objects = []
_next_id = [1]


def _obj(type_, name, x, y, props, **shape):
    o = {"id": _next_id[0], "name": name, "type": type_, "rotation": 0, "visible": shape.pop("visible", True)}
    _next_id[0] += 1
    o.update(shape)
    if props:
        o["properties"] = [_prop(k, v) for k, v in props.items()]
    o["x"], o["y"] = x * PX, (H - y) * PX
    objects.append(o)
    return o["id"]


def _prop(k, v):
    if isinstance(v, Ref):
        return {"name": k, "type": "object", "value": v.id}
    if isinstance(v, bool):
        return {"name": k, "type": "bool", "value": v}
    if isinstance(v, int):
        return {"name": k, "type": "int", "value": v}
    if isinstance(v, float):
        return {"name": k, "type": "float", "value": v}
    if isinstance(v, (list, dict)):
        return {"name": k, "type": "string", "value": json.dumps(v)}
    return {"name": k, "type": "string", "value": v}


class Ref:
    def __init__(self, id_):
        self.id = id_


def point(type_, x, y, name="", visible=True, **props):
    return _obj(type_, name, x, y, props, width=0, height=0, point=True, visible=visible)


def rect(type_, x0, y0, x1, y1, name="", **props):
    """A rectangle from (x0, y0) to (x1, y1), y up."""
    return _obj(type_, name, x0, y1, props, width=(x1 - x0) * PX, height=(y1 - y0) * PX)


def path(type_, x, y, dx, dy, name="", **props):
    """A moving thing from (x, y) to (x + dx, y + dy)."""
    return _obj(type_, name, x, y, props, width=0, height=0,
                polyline=[{"x": 0, "y": 0}, {"x": dx * PX, "y": -dy * PX}])


hollows = []  # (x0, x1, y0): floor cut away down to y0; its back wall is drawn in shade


def pit(x0, x1, name):
    """An open pit in the hall's floor from x0 to x1, with its kill zone across the bottom."""
    carve(x0, x1, 0, FLOOR)
    hollows.append((x0, x1, 0))
    rect("Kill_Zone", x0 - 0.5, -1, x1 + 0.5, 0.6, name)


VACCINE_Y = FLOOR + 0.6  # a vaccine's centre over the floor


def vaccine(x, y=VACCINE_Y, type_="Pickup_Vaccine"):
    point(type_, x, y)


def platform_y(top):
    """A platform's centre for its top at `top` (the platforms are half a unit thick)."""
    return top - 0.25


# --------------------------------------------------------------------------------------------
# The layout, left to right

# The hall: floor the whole way, walls at both ends, a roof beam along the top.
block(0, W, 0, FLOOR)
block(0, 2, FLOOR, H, "wall")
block(W - 2, W, FLOOR, H, "wall")

point("Player", 4.5, FLOOR, "Player")

# --- Warm-up (x 2-36): a crate to burst, a germ walking in, a high rack for the curious
vaccine(8)
vaccine(10)
point("Crate", 14.5, FLOOR + 0.5, "Crate_1", crateContentsPrefab="Pickup_Vaccine")
point("Crate", 18.5, FLOOR + 0.5, "Crate_2")
vaccine(21.8, FLOOR + 4.7)
point("Enemy_Germ", 35, FLOOR + 0.5, "Germ_1")
racks = []  # (x, first shelf's height): drawn with the props below


def rack_climb(x, first):
    """A rack climbed by its one-way shelves to a vaccine spinning above the screen."""
    for dx, dy in ((0, 0), (2, 3), (0, 6), (2, 9)):
        shelf(x + dx, x + dx + 3 + (dy == 9), FLOOR + first + dy)
    point("L2_Spinning_Vaccine", x + 4.5, FLOOR + first + 10.8)
    racks.append(x)


rack_climb(5, 2)

# --- Intro (x 36-64): a lift shuttles over a dock you can climb out of
carve(36, 52, 1, FLOOR)
hollows.append((36, 52, 1))
shelf(36, 38, 2)  # the step back out of the dock
block(52, 64, FLOOR, FLOOR + 2)  # the loading ledge: too high from the dock, easy from the lift
path("Moving_Platform", 38, platform_y(FLOOR + 0.5), 12, 0, "Lift_1", speed=2.75)
vaccine(42, FLOOR + 1.4)
vaccine(46, FLOOR + 1.4)
vaccine(58, FLOOR + 2.6)

# --- Develop (x 64-140): lifts over pits, a flyer, the axe, crumbling planks
pit(70, 82, "Pit_Kill_1")
path("Moving_Platform", 71, platform_y(FLOOR + 0.5), 10, 0, "Lift_2", speed=3.3)
vaccine(76, FLOOR + 1.8, "L2_Bobbing_Vaccine")
vaccine(86, FLOOR + 5.7)
pit(88, 102, "Pit_Kill_2")
block(102, 108, FLOOR, FLOOR + 3)  # the high dock
carve(102, 104, FLOOR + 2, FLOOR + 3)  # its step, level with the lift
carve(104, 108, FLOOR, FLOOR + 2)  # its store room, shut by a wall the axe breaks
path("Moving_Platform", 89, platform_y(FLOOR + 2), 12, 0, "Lift_3", speed=3.2)
point("Enemy_Flyer", 80.7, FLOOR + 1.5, "Flyer_1", maxXPatrol=3.0, moveSpeed=1.5)
point("Pickup_Axe", 104, FLOOR + 3.6, "Axe_Pickup")
point("Destructible_Wall", 107.5, FLOOR + 1, "Store_Wall")
vaccine(105)
vaccine(106)
pit(112, 128, "Pit_Kill_3")
for i, x in enumerate((114, 118, 122, 126)):
    point("Breaking_Platform", x, platform_y(FLOOR + 0.5), f"Plank_{i + 1}")
# The parachute is dropped from above when the player reaches the planks.
drop = point("L2_Parachute_Health", 134, FLOOR + 9, "Parachute_1", visible=False)
rect("Trigger_Zone", 110, FLOOR, 111, FLOOR + 4, "Parachute_1_Trigger", objectToEnable=Ref(drop))
vaccine(131)

# --- Twist (x 140-182): a timed run of fast planks up to a passing lift, then down again
pit(144, 180, "Pit_Kill_4")
for i, (x, top) in enumerate(((146, 5), (149.5, 6), (156.5, 8))):
    point("Breaking_Platform", x, platform_y(FLOOR + top - 4), f"Fast_Plank_{i + 1}", isBreakingFast=True)
# Half way up, a steel shelf that holds: the lift is out of view from the pit's edge, and from here
# the player sees it pass and picks the moment for the last plank.
shelf(152, 154, FLOOR + 2)
path("Moving_Platform", 160, platform_y(FLOOR + 4), 9, 0, "Lift_4", speed=3.0)
for i, (x, top) in enumerate(((172.5, 7), (176, 6))):
    point("Breaking_Platform", x, platform_y(FLOOR + top - 4), f"Fast_Plank_{i + 4}", isBreakingFast=True)
vaccine(153, FLOOR + 4, "L2_Spinning_Vaccine")
vaccine(164, FLOOR + 5)
point("Enemy_Flyer", 165, FLOOR + 6, "Flyer_2", maxXPatrol=3.0, moveSpeed=1.2)

# --- Cooldown (x 180-198): a reward, and a second rack above the screen
vaccine(184)
vaccine(186)
rack_climb(190, 3)

# --- Capstone (x 198-250): pallets off a conveyor across the last pit, germs, a flyer, the goal
pit(204, 218, "Pit_Kill_5")
point("L2_Pallet_Spawner", 202, platform_y(FLOOR + 0.5), "Pallet_Spawner")
vaccine(211, FLOOR + 1.6)
point("Enemy_Germ", 223, FLOOR + 0.5, "Germ_2", maxXPatrol=4.0)
point("Enemy_Germ", 228.5, FLOOR + 0.5, "Germ_3", maxXPatrol=3.5)
pit(233, 239, "Pit_Kill_6")
point("Breaking_Platform", 236, platform_y(FLOOR + 0.5), "Plank_Last")
point("Enemy_Flyer", 232, FLOOR + 2.2, "Flyer_3", maxXPatrol=3.0, moveSpeed=1.0)
vaccine(237, FLOOR + 6.3)
vaccine(240, FLOOR + 4.7)
vaccine(243)
point("Goal", 246, FLOOR, "", **{"Win_On_Collision.levelCompleteTransitionObject": "Level_Complete"})


# --------------------------------------------------------------------------------------------
# The look: back walls, props behind and in front of the player

back = Layer("Backwall")
decor = Layer("Decoration_Back")
front = Layer("Decoration_Front")


def backwall(x0, x1, top):
    for x in range(x0, x1):
        for y in range(FLOOR, top):
            back.set(x, y, "backwall")
        back.set(x, FLOOR, "backwall_plinth")
        back.set(x, top, "backwall_girder")


def windows(x0, x1, y, step=5):
    for x in range(x0, x1 - 1, step):
        back.piece("high_window", x, y)


# The receiving bay at the start and the dispatch bay at the end are walled rooms; the hall
# between them is open onto the racks of the backdrop.
backwall(2, 36, FLOOR + 14)
windows(4, 36, FLOOR + 6)
backwall(198, W - 2, FLOOR + 14)
windows(200, W - 2, FLOOR + 6)
for x in (36, 197):
    for y in range(FLOOR, FLOOR + 15):
        back.set(x, y, "backwall_shadow")

for x in racks:
    decor.piece("rack", x, FLOOR)
    decor.piece("rack_empty", x + 2, FLOOR + 4)
    decor.piece("rack", x, FLOOR + 8)
PROPS = [
    ("shutter_door", 2, FLOOR),
    ("sign_storage", 6, FLOOR + 4),
    ("pallet_sacks", 11, FLOOR),
    ("drum", 20, FLOOR),
    ("forklift", 32, FLOOR),
    ("sign_aisle", 40, FLOOR + 6),
    ("trolley", 54, FLOOR + 2),
    ("crate_stack", 60, FLOOR + 2),
    ("box_stack", 66, FLOOR),
    ("drum", 68, FLOOR),
    ("pallet_sacks", 84, FLOOR),
    ("crate_stack", 106, FLOOR + 3),
    ("trolley", 132, FLOOR),
    ("box", 137, FLOOR),
    ("drum", 141, FLOOR),
    ("sign_aisle", 184, FLOOR + 5),
    ("rack", 224, FLOOR),
    ("forklift", 220, FLOOR),
    ("pallet_sacks", 228, FLOOR),
    ("drum", 231, FLOOR),
    ("box_stack", 232, FLOOR),
    ("sign_storage", 222, FLOOR + 5),
    ("crate_stack", 240, FLOOR),
    ("shutter_door", 245, FLOOR),
]
# Stacked crates look like the crates one bursts, and a rack like the racks one climbs: the ones
# that are only scenery stand further back, dimmed into the hall's haze by their layer's tint.
far = Layer("Decoration_Far")
for piece, x, y in PROPS:
    (far if piece in ("crate_stack", "rack") else decor).piece(piece, x, y)
for x in (10, 30, 48, 80, 120, 150, 170, 214, 234):
    decor.piece("hanging_lamp", x, FLOOR + 13)
    for y in range(FLOOR + 15, H):
        decor.set(x, y, "chain")
# The pallets come out of the dispatch bay's shutter.
decor.piece("shutter_door", 200, FLOOR)

# Dark props the player passes in front of, where nothing is to be seen behind them.
front.piece("front_crate_stack", 62, FLOOR + 2)
front.piece("front_box_stack", 138, FLOOR)
front.piece("front_crate_stack", 188, FLOOR)

# The far wall of every pit and the dock, in concrete darkened by the layer's tint.
shade = Layer("Pit_Shade")
for x0, x1, y0 in hollows:
    for x in range(x0, x1):
        for y in range(y0, FLOOR):
            shade.set(x, y, "floor_fill")

ground = Layer("Ground")
ground_tiles(ground)


# --------------------------------------------------------------------------------------------
# The map file

def tile_layer(layer, id_, sorting=None, tint=None):
    out = {"type": "tilelayer", "id": id_, "name": layer.name, "width": W, "height": H, "x": 0, "y": 0,
           "opacity": 1, "visible": True, "data": [g for row in layer.cells for g in row]}
    if tint:
        out["tintcolor"] = tint
    if sorting is not None:
        out["properties"] = [{"name": "sortingOrder", "type": "int", "value": sorting}]
    return out


def image_layer(name, image, id_, parallax, bottom):
    """A backdrop 22.5 units high with its bottom edge at world y `bottom`."""
    return {"type": "imagelayer", "id": id_, "name": name, "image": f"../backgrounds/{image}",
            "offsetx": 0, "offsety": (H - bottom - 22.5) * PX, "parallaxx": parallax, "parallaxy": 1, "repeatx": True,
            "repeaty": False, "opacity": 1, "visible": True, "x": 0, "y": 0,
            "properties": [{"name": "sortingOrder", "type": "int", "value": -100 + id_}]}


layers = [
    image_layer("Backdrop_Far", "Lab_Storage_far.png", 1, 0.2, 3),
    image_layer("Backdrop_Mid", "Lab_Storage_mid.png", 2, 0.45, 2),
    image_layer("Backdrop_Near", "Lab_Storage_near.png", 3, 0.7, FLOOR - 0.5),
    tile_layer(shade, 4, -60, "#ff22261f"),
    tile_layer(back, 5, -50),
    tile_layer(far, 10, -30, "#ff7c8472"),
    tile_layer(decor, 6, -20),
    tile_layer(ground, 7),
    {"type": "objectgroup", "id": 8, "name": "Objects", "draworder": "topdown", "x": 0, "y": 0,
     "opacity": 1, "visible": True, "objects": objects},
    tile_layer(front, 9, 20),
]

tmj = {
    "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
    "renderorder": "right-down", "infinite": False, "width": W, "height": H, "tilewidth": PX,
    "tileheight": PX, "compressionlevel": -1, "nextlayerid": len(layers) + 1,
    "nextobjectid": _next_id[0], "tilesets": [{"firstgid": 1, "source": "../tilesets/Lab_Storage.tsj"}],
    "layers": layers,
}

# Tile data one map row to a line, as a diff reads best.
rows = {}
for l in layers:
    if "data" in l:
        key = f"@data{l['id']}@"
        d = l["data"]
        rows[key] = "[\n" + ",\n".join(",".join(str(g) for g in d[r * W:(r + 1) * W]) for r in range(H)) + "\n]"
        l["data"] = key
text = json.dumps(tmj, indent=1)
for key, value in rows.items():
    text = text.replace(f'"{key}"', value)
with open(OUT, "w") as f:
    f.write(text + "\n")
print(f"wrote {os.path.relpath(OUT, ROOT)}: {W} x {H} tiles, {len(objects)} objects")


# --------------------------------------------------------------------------------------------
# The overview picture: `python3 tools/levels/lab_level_2.py --overview FILE.png` renders the
# whole level with the game (templates and all, which Tiled's renderer cannot show), in slices of
# a copy of the asset folder whose scene has a wide camera and no interface, joined side by side.

def overview(png, booster=os.path.join(ROOT, "build", "default", "booster")):
    import shutil
    import subprocess
    import tempfile

    slice_w = 48  # world units per slice, the full height of the map in view
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets, copy_function=os.link)
        # The backdrops move with the world here, so that the slices meet.
        with open(OUT) as f:
            m = json.load(f)
        for layer in m["layers"]:
            if layer["type"] == "imagelayer":
                layer["parallaxx"] = 1
        map_file = os.path.join(assets, "maps", "Lab_Level_2.tmj")
        os.unlink(map_file)
        with open(map_file, "w") as f:
            json.dump(m, f)
        scene_file = os.path.join(assets, "scenes", "Lab_Level_2.json")
        with open(scene_file) as f:
            scene = json.load(f)
        os.unlink(scene_file)
        for o in scene["objects"]:
            if o.get("name") == "GUI_Camera":
                o["components"] = [c for c in o["components"] if c["type"] != "PixelPerfectCamera"]
                o["components"][0]["fields"]["orthographicSize"] = H / 2
            elif o.get("name") == "CM_Camera":
                for c in o["components"]:
                    c["enabled"] = False
            elif o.get("name") == "Gameplay_GUI":
                o["active"] = False
        scene["objects"] = [o for o in scene["objects"] if o.get("template") not in ("Fade_Overlay", "Pause_Menu")]
        slices = []
        for i, x in enumerate(range(0, W, slice_w)):
            for o in scene["objects"]:
                if o.get("name") == "GUI_Camera":
                    o["position"] = [x + slice_w / 2, H / 2, -10]
            with open(scene_file, "w") as f:
                json.dump(scene, f)
            shot = os.path.join(tmp, f"slice_{i}.png")
            subprocess.run([booster, "--headless", "--quiet", "--assets", assets, "--scene", "Lab_Level_2",
                            "--frames", "2", "--dt", "0.02", "--data-dir", os.path.join(tmp, "data"),
                            "--screenshot", shot], check=True)
            slices.append(shot)
        # Each slice is 16:9 with the map's height in view: keep its middle slice_w units.
        subprocess.run(["convert"] + slices + ["-gravity", "center", "-crop",
                        f"{slice_w * 1080 // H}x1080+0+0", "+repage", "+append", "-gravity", "northwest", "-crop",
                        f"{W * 1080 // H}x1080+0+0", "+repage", "-resize", "50%", png], check=True)
    print(f"wrote {png}")


if __name__ == "__main__" and len(os.sys.argv) == 3 and os.sys.argv[1] == "--overview":
    overview(os.sys.argv[2])
