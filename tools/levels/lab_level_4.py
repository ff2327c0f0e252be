#!/usr/bin/env python3
"""Writes assets/maps/Lab_Level_4.tmj, the flooded cooling basement.

The map is drawn here in world units (x to the right, y up, one unit one tile) with a few
primitives (blocks, pools, decoration pieces, objects), then auto-tiled onto the Lab_Basement
tileset. This script is the source of the level: edit it and run it again,

    python3 tools/levels/lab_level_4.py

(the .tmj stays a plain Tiled 1.8 map that opens and saves in Tiled).
"""
import json
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
W, H = 250, 34
TS = 16

tileset = json.load(open(os.path.join(ROOT, "assets", "tilesets", "Lab_Basement.tsj")))
GID = {}
for t in tileset["tiles"]:
    for p in t.get("properties", []):
        if p["name"] == "name":
            GID[p["value"]] = t["id"] + 1


def gid(name):
    if name not in GID:
        raise SystemExit(f"Lab_Basement has no tile {name!r}")
    return GID[name]


# ---------------------------------------------------------------------------------------------
# Solid geometry: material per cell, cell (x, y) covering [x, x+1] x [y, y+1].
solid = {}


def block(x0, x1, y0, y1, mat="floor"):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid[(x, y)] = mat


def clear(x0, x1, y0, y1):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid.pop((x, y), None)


oneway = {}  # (x, y) -> True: thin platforms


def ledge(x0, x1, y):
    for x in range(x0, x1):
        oneway[(x, y)] = True


water_cells = {}  # (x, y) -> surface height
waters = []  # (x0, x1, bottom, surface)


def pool(x0, x1, bottom, surface):
    waters.append((x0, x1, bottom, surface))
    for x in range(x0, x1):
        for y in range(bottom, surface):
            water_cells[(x, y)] = surface


back = {}  # decoration behind the player
front = {}  # decoration in front of the player
wall_behind = {}  # the back wall


def piece(layer, name, x, y, cols, rows):
    """A multi-tile prop with its top-left tile named <name>_0_0, placed with its bottom-left at (x, y)."""
    for c in range(cols):
        for r in range(rows):
            layer[(x + c, y + rows - 1 - r)] = gid(f"{name}_{c}_{r}")


def tile(layer, name, x, y):
    layer[(x, y)] = gid(name)


def hpipe(layer, x0, x1, y, kind="pipe_"):
    for x in range(x0, x1):
        layer[(x, y)] = gid(kind + "horizontal")


def vpipe(layer, x, y0, y1, kind="pipe_"):
    for y in range(y0, y1):
        layer[(x, y)] = gid(kind + "vertical")


# ---------------------------------------------------------------------------------------------
# The level. Floors are at y = 14 unless said; the ceiling closes the basement at y = 28.
FLOOR = 14
block(0, W, 28, H, "wall")  # ceiling
block(0, 2, 0, H, "wall")  # the left end
block(W - 2, W, 0, H, "wall")  # the right end

# Start corridor (x 2-16)
block(2, 16, 0, FLOOR)
# Intro pool (x 16-44): four units deep, a bulkhead to dive under
block(16, 44, 0, 10)
pool(16, 44, 10, FLOOR)
block(29, 31, 13, 28, "metal")
# Dry landing and the drysuit (x 44-56)
block(44, 56, 0, FLOOR)
# The cistern (x 56-96): deep water with sea mines, a hidden vaccine at the bottom
block(56, 96, 0, 3)
pool(56, 96, 3, FLOOR)
block(70, 72, 3, 7, "metal")  # a pump plinth under water
block(88, 90, 3, 6, "metal")
# Dry stretch with the health pickup (x 96-106)
block(96, 106, 0, FLOOR)
# The vent pit (x 106-115): a tornado over a fan lifts across, a kill zone below
block(106, 115, 0, 2)
block(111, 113, 2, 10, "metal")
# The high ledge: hazmat suit and spray (x 115-132)
block(115, 132, 0, 17)
# The channel (x 132-170): mines in the water, moving platforms over it, a virus spawner ahead
block(132, 170, 0, 3)
pool(132, 170, 3, FLOOR)
# The landing and the spawner's tank (x 170-180)
block(170, 180, 0, FLOOR)
# The last pool (x 180-200): mines, a tornado out of it onto the top walkway
block(180, 200, 0, 4)
pool(180, 200, 4, FLOOR)
ledge(191, 196, 20)  # the syringe perch, reached by drifting left off the tornado
ledge(185, 189, 22)  # a higher perch with a hidden vaccine
# The top walkway to the goal (x 200-248), with the flooded sump (x 222-232) before the door
block(200, 248, 0, 19)
clear(222, 232, 8, 19)
pool(222, 232, 8, 19)

# ---------------------------------------------------------------------------------------------
# Objects (world coordinates; rectangles by their bottom-left corner and size)
objects = []


def obj(type_, x, y, name="", **props):
    o = {"type": type_, "name": name, "x": x, "y": y, "point": True, "props": props}
    objects.append(o)
    return o


def rect(type_, x, y, w, h, name="", **props):
    o = {"type": type_, "name": name, "x": x, "y": y, "w": w, "h": h, "props": props}
    objects.append(o)
    return o


def path(type_, x, y, dx, dy, name="", **props):
    o = {"type": type_, "name": name, "x": x, "y": y, "dx": dx, "dy": dy, "props": props}
    objects.append(o)
    return o


def vaccine(x, y, name=""):
    return obj("Pickup_Vaccine", x, y, name)


def mine(x, y, phase=0.0, amp=0.3):
    return obj("L4_Sea_Mine", x, y, "Sea_Mine", **{"Add_Sine_Movement.offset": phase,
                                                    "Add_Sine_Movement.amplitude": f"[0, {amp}, 0]"})


obj("Player", 4, FLOOR)
for x0, x1, bottom, surface in waters:
    rect("Water", x0, bottom, x1 - x0, surface - bottom, "Water")
    rect("Water_Surface", x0, surface - 0.1, x1 - x0, 0.2, "Water_Surface")

# Start
obj("L4_Sign_Swim", 15, FLOOR, "Sign_Swim")
vaccine(8, 15)
vaccine(11, 15)
# Intro pool: a trail down under the bulkhead and up again
vaccine(20, 13.7)
vaccine(25.5, 13.3)
vaccine(30, 11.5)
vaccine(35, 14.4)
vaccine(40, 14.4)
# Landing
vaccine(48, 15)
obj("Pickup_Drysuit", 52, 15, "Drysuit")
# Cistern: a row of mines at the surface keeps the swimmer under; mines on the bottom keep the
# lane between them (feet 10.1 to 11.6 clear whatever the mines' phase); the first one meets
# whoever swims in along the top
SURFACE_MINE = 13.75
for i, x in enumerate((59, 66, 72, 78, 84, 90)):
    mine(x, SURFACE_MINE, 0.7 * i, 0.25)
for i, (x, y) in enumerate(((70, 8.0), (76, 9.0), (82, 7.5), (88, 9.0))):
    mine(x, y, 1.3 + 0.9 * i, 0.5)
for x in (64.5, 70, 76, 82, 88):
    vaccine(x, 11.6)
vaccine(92, 4, "Hidden_Vaccine_Cistern")
vaccine(94.3, 14.0)
# Dry stretch
obj("Pickup_Health", 100, 15, "Health")
vaccine(104, 15)
# Vent pit
rect("Kill_Zone", 106, 2, 5, 1, "Pit_Kill_1")
rect("Kill_Zone", 113, 2, 2, 1, "Pit_Kill_2")
obj("Tornado", 112, 12.25, "Tornado_1")
obj("Tornado", 112, 15.75, "Tornado_2")
vaccine(114.2, 19.4)
# High ledge
obj("L4_Sign_Spray", 124.5, 17, "Sign_Spray")
obj("Pickup_Hazmat", 121, 18, "Hazmat")
obj("Pickup_Flamethrower", 128, 18, "Hazmat_Spray")
# Channel
for i, (x, y) in enumerate([(137, SURFACE_MINE), (142, 11.0), (148, SURFACE_MINE), (153, 10.5),
                            (159, SURFACE_MINE), (164, 11.5)]):
    mine(x, y, 0.8 * i, 0.3)
vaccine(151, 4, "Hidden_Vaccine_Channel")
# Each platform waits for the player, then shuttles on
path("Moving_Platform", 134, 16, 8, 0, "Platform_1", speed=2.0, playerActivated=True)
path("Moving_Platform", 145, 17, 8, 0, "Platform_2", speed=2.0, playerActivated=True)
path("Moving_Platform", 156, 16, 8, 0, "Platform_3", speed=2.0, playerActivated=True)
vaccine(138, 17.2)
vaccine(149, 18.2)
vaccine(160, 17.2)
obj("L4_Virus_Spawner", 175.5, 16.9, "Virus_Spawner")
# Landing
vaccine(172, 15)
# Last pool: under one surface mine, over a bottom mine, under the next, up into the tornado
mine(186.5, SURFACE_MINE, 0.4, 0.25)
mine(189, 8.0, 2.0, 0.5)
mine(193, SURFACE_MINE, 1.5, 0.25)
vaccine(189.5, 11.6)
vaccine(192, 11.6)
obj("Tornado", 198, 15.75, "Tornado_3")
obj("Tornado", 198, 19.25, "Tornado_4")
# The syringe waits up on the perch left of the tornado's top; higher still, a vaccine
obj("Pickup_Syringe", 193, 22, "Syringe")
vaccine(187, 24, "Hidden_Vaccine_High")
# Walkway
vaccine(208, 20)
obj("Infected_Person", 216, 19.75, "Infected_Person",
    **{"Enemy_Behaviour.moveSpeed": 0, "Enemy_Behaviour.maxXPatrol": 0.0})
vaccine(216.5, 22)  # over the cured worker
# The sump: the spray again, a platform over mined water, a second leak by the door
obj("Pickup_Flamethrower", 220, 20, "Hazmat_Spray_2")
path("Moving_Platform", 223.5, 20.5, 7, 0, "Platform_4", speed=2.0, playerActivated=True)
for i, x in enumerate((224.5, 228, 231)):
    mine(x, 19 - 0.25, 0.9 * i, 0.25)
mine(226.5, 13.0, 2.2, 0.6)
vaccine(229.5, 9.2, "Hidden_Vaccine_Sump")
vaccine(227, 21.7)
obj("L4_Virus_Spawner", 237, 20.9, "Virus_Spawner_2",
    **{"activeDistance": 14.0, "spawnLimit": 3})
vaccine(233.5, 23.0)
obj("Door", 239, 19, "Door_1")
rect("Trigger_Zone", 235, 19, 1, 4, "Door_1_Trigger")
vaccine(241, 20)
obj("Goal", 244, 19, "Goal", **{"Win_On_Collision.levelCompleteTransitionObject": "Level_Complete"})

# ---------------------------------------------------------------------------------------------
# Decoration: the back wall in the rooms, pipes, lamps, pumps and tanks, props in front
for x in range(2, W - 2):
    for y in range(0, 28):
        if (x, y) in solid:
            continue
        # windows onto the backdrop over the pools, a wet wall elsewhere
        if any(x0 <= x < x1 for x0, x1, _, _ in waters) and y >= 17:
            continue
        name = "backwall"
        if y in (FLOOR, FLOOR + 1) and x % 7 == 3:
            name = "backwall_stain"
        elif y == FLOOR + 2:
            name = "backwall_tideline"
        elif y == 26 and x % 5 != 0:
            name = "backwall_cables"
        elif y < FLOOR - 1:
            name = "backwall_dark"
        wall_behind[(x, y)] = gid(name)

for x in range(6, W - 4, 12):
    tile(back, "caged_lamp", x, 26)
hpipe(back, 2, 58, 24)
hpipe(back, 96, 134, 24, "rust_pipe_")
hpipe(back, 170, 248, 25)
vpipe(back, 9, 15, 24)
tile(back, "pipe_tee_down", 9, 24)
tile(back, "gauge", 10, 18)
tile(back, "valve", 9, 17)
piece(back, "pump", 4, FLOOR, 2, 2)
piece(back, "sign_pump_room", 45, 19, 3, 1)
piece(back, "tank", 53, FLOOR, 2, 3)
piece(back, "fuse_box", 98, FLOOR + 1, 1, 2)
piece(back, "fan", 111, 10, 2, 2)  # the vent the first tornado blows from
piece(back, "sign_level_b2", 123, 21, 2, 1)
piece(back, "tank", 175, FLOOR, 2, 3)  # the tank the viruses leak from
vpipe(back, 176, 17, 25, "rust_pipe_")
piece(back, "fan", 197, 4, 2, 2)  # the vent under the last tornado
piece(back, "pump", 206, 19, 2, 2)
piece(back, "tank", 236, 19, 2, 3)  # the second leak
vpipe(back, 237, 22, 25, "rust_pipe_")
piece(back, "pump", 245, 19, 2, 2)
for x in (102, 212, 226):
    tile(back, "drip", x, 27)

# The rest of the wall furnished at random but the same every run: on each stretch of dry floor a
# prop now and then, and up the wall gauges, valves, fans, grates and pipes down from the ceiling.
SIZES = {"pump": (2, 2), "tank": (2, 3), "fuse_box": (1, 2), "fan": (2, 2), "grate_window": (2, 1),
         "gauge": (1, 1), "valve": (1, 1), "drip": (1, 1)}


def free(x, y, w, h):
    return all((cx, cy) in wall_behind and (cx, cy) not in back and (cx, cy) not in solid
               for cx in range(x, x + w) for cy in range(y, y + h))


def floor_under(x):
    ys = [y for (cx, y) in solid if cx == x and y < 28]
    return max(ys) + 1 if ys else None


def place(name, x, y):
    w, h = SIZES[name]
    if not free(x, y, w, h):
        return False
    if w == 1 and h == 1:
        tile(back, name, x, y)
    else:
        piece(back, name, x, y, w, h)
    return True


# Floor props keep away from the signs, the leaking tanks and the door, which must read at a glance
KEEP_CLEAR = [(11, 17), (121, 128), (170, 180), (232, W)]
rng = random.Random(4)
x = 3
while x < W - 4:
    top = floor_under(x)
    clear_here = not any(a - 2 <= x < b for a, b in KEEP_CLEAR)
    if clear_here and top is not None and top <= 22 and free(x, top, 2, 1) and floor_under(x + 1) == top:
        place(rng.choice(["pump", "tank", "fuse_box", "pump"]), x, top)
    high = rng.choice(["fan", "grate_window", "gauge", "valve", "grate_window"])
    place(high, x + rng.randint(0, 3), rng.randint(20, 23))
    if rng.random() < 0.35:
        px = x + rng.randint(2, 5)
        kind = rng.choice(["pipe_", "rust_pipe_"])
        low = floor_under(px)
        bottom = max(low if low is not None else 0, 17)
        if all(free(px, y, 1, 1) for y in range(bottom, 28)):
            vpipe(back, px, bottom, 28, kind)  # down from the ceiling
    if rng.random() < 0.3:
        place("drip", x + rng.randint(0, 4), 27)
    x += rng.randint(6, 10)

# Props in front of the player: dark pipes and a tank in the foreground
for x in (14, 46, 101, 126, 178, 211, 242):
    top = 28
    bottom = max(y for (cx, y) in solid if cx == x and y < 28) + 1
    vpipe(front, x, bottom, top, "front_pipe_")
    tile(front, "front_valve", x, bottom + 4)

# ---------------------------------------------------------------------------------------------
# Auto-tiling of the solid blocks


def solid_at(x, y):
    if x < 0 or x >= W or y < 0:
        return True
    if y >= H:
        return True
    return (x, y) in solid


def block_tile(x, y):
    mat = solid[(x, y)]
    up, down = solid_at(x, y + 1), solid_at(x, y - 1)
    left, right = solid_at(x - 1, y), solid_at(x + 1, y)
    if not up and not down:
        return f"{mat}_ledge_" + ("left" if not left else "right" if not right else "mid")
    if not up:
        if not left:
            return f"{mat}_top_left"
        if not right:
            return f"{mat}_top_right"
        return f"{mat}_top_2" if (x * 7 + y) % 11 == 0 else f"{mat}_top"
    if not down:
        if not left:
            return f"{mat}_bottom_left"
        if not right:
            return f"{mat}_bottom_right"
        return f"{mat}_bottom"
    if not left:
        return f"{mat}_left"
    if not right:
        return f"{mat}_right"
    if not solid_at(x - 1, y + 1):
        return f"{mat}_inner_top_left"
    if not solid_at(x + 1, y + 1):
        return f"{mat}_inner_top_right"
    if not solid_at(x - 1, y - 1):
        return f"{mat}_inner_bottom_left"
    if not solid_at(x + 1, y - 1):
        return f"{mat}_inner_bottom_right"
    h = (x * 31 + y * 17) % 23
    return f"{mat}_fill_2" if h == 0 else f"{mat}_fill_3" if h == 5 else f"{mat}_fill"


ground = {(x, y): gid(block_tile(x, y)) for (x, y) in solid}
for (x, y) in oneway:
    left, right = (x - 1, y) in oneway, (x + 1, y) in oneway
    ground[(x, y)] = gid("platform_mid" if left and right else "platform_left" if right else "platform_right")

water = {}
for (x, y), surface in water_cells.items():
    depth = surface - 1 - y
    water[(x, y)] = gid("water_surface" if depth == 0 else "water" if depth < 4 else "water_deep")


# ---------------------------------------------------------------------------------------------
# The Tiled map
def layer_data(cells):
    data = [0] * (W * H)
    for (x, y), g in cells.items():
        if 0 <= x < W and 0 <= y < H:
            data[(H - 1 - y) * W + x] = g
    return data


layers = []
next_id = [1]


def new_id():
    next_id[0] += 1
    return next_id[0] - 1


def image_layer(name, image, parallax, offsety):
    layers.append({"id": new_id(), "name": name, "type": "imagelayer", "image": f"../backgrounds/{image}",
                   "offsetx": 0, "offsety": offsety, "parallaxx": parallax, "parallaxy": 1,
                   "repeatx": True, "repeaty": False, "opacity": 1, "visible": True, "x": 0, "y": 0})


def tile_layer(name, cells, sorting=None, opacity=1, collision=None):
    props = []
    if sorting is not None:
        props.append({"name": "sortingOrder", "type": "int", "value": sorting})
    if collision is not None:
        props.append({"name": "collision", "type": "bool", "value": collision})
    la = {"id": new_id(), "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
          "opacity": opacity, "visible": True, "data": layer_data(cells)}
    if props:
        la["properties"] = props
    layers.append(la)


# The backdrops hang from the ceiling down to below the pools (their 22.5 units tall)
image_layer("Backdrop_Far", "Lab_Basement_far.png", 0.2, (H - 30) * TS)
image_layer("Backdrop_Mid", "Lab_Basement_mid.png", 0.45, (H - 30) * TS)
image_layer("Backdrop_Near", "Lab_Basement_near.png", 0.7, (H - 30) * TS)
tile_layer("Back_Wall", wall_behind, sorting=-60, collision=False)
tile_layer("Decoration_Back", back, sorting=-20, collision=False)
tile_layer("Water_Tiles", water, sorting=5, opacity=0.8, collision=False)
tile_layer("Ground", ground)
tile_layer("Decoration_Front", front, sorting=20, collision=False)

tiled_objects = []
oid = 1
for o in objects:
    t = {"id": oid, "name": o["name"], "type": o["type"], "rotation": 0, "visible": True}
    if "w" in o:
        t.update(x=o["x"] * TS, y=(H - o["y"] - o["h"]) * TS, width=o["w"] * TS, height=o["h"] * TS)
    elif "dx" in o:
        t.update(x=o["x"] * TS, y=(H - o["y"]) * TS, width=0, height=0,
                 polyline=[{"x": 0, "y": 0}, {"x": o["dx"] * TS, "y": -o["dy"] * TS}])
    else:
        t.update(x=o["x"] * TS, y=(H - o["y"]) * TS, width=0, height=0, point=True)
    props = []
    for k, v in o["props"].items():
        kind = "bool" if isinstance(v, bool) else "int" if isinstance(v, int) else \
            "float" if isinstance(v, float) else "string"
        props.append({"name": k, "type": kind, "value": v})
    if props:
        t["properties"] = props
    for k in ("x", "y", "width", "height"):
        t[k] = round(t[k], 3)
    tiled_objects.append(t)
    oid += 1
# The door's trigger names the door by reference
door_id = next(t["id"] for t in tiled_objects if t["name"] == "Door_1")
for t in tiled_objects:
    if t["name"] == "Door_1_Trigger":
        t["properties"] = [{"name": "behaviourToEnable", "type": "object", "value": door_id}]

layers.append({"id": new_id(), "name": "Objects", "type": "objectgroup", "draworder": "topdown",
               "opacity": 1, "visible": True, "x": 0, "y": 0, "objects": tiled_objects})

tmj = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "orientation": "orthogonal",
       "renderorder": "right-down", "tiledversion": "1.8.2", "version": "1.8", "type": "map",
       "tilewidth": TS, "tileheight": TS, "nextlayerid": next_id[0], "nextobjectid": oid,
       "backgroundcolor": "#0d1412",
       "tilesets": [{"firstgid": 1, "source": "../tilesets/Lab_Basement.tsj"}], "layers": layers}

out = os.path.join(ROOT, "assets", "maps", "Lab_Level_4.tmj")
# Tile data one map row to a line, which keeps the file readable and its diffs small
datas = {}
for i, la in enumerate(layers):
    if "data" in la:
        datas[f"@DATA{i}@"] = la["data"]
        la["data"] = f"@DATA{i}@"
text = json.dumps(tmj, indent=1)
for key, data in datas.items():
    rows = [",".join(str(v) for v in data[r * W:(r + 1) * W]) for r in range(H)]
    text = text.replace(f'"{key}"', "[\n" + ",\n".join(rows) + "]")
with open(out, "w") as f:
    f.write(text + "\n")
print(f"wrote {os.path.relpath(out, ROOT)}: {W} x {H} tiles, {len(tiled_objects)} objects")
