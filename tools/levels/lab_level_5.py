#!/usr/bin/env python3
"""Writes assets/maps/Lab_Level_5.tmj, the furnace hall and the boss's three chambers.

The map is drafted here, in world units (one tile, y up from the map's bottom edge), and written
as a Tiled 1.8 map on the Lab_Furnace tileset that a designer can open and go on editing in Tiled.
This script is the source: edit it and run it again (python3 tools/levels/lab_level_5.py), or
stop using it and edit the .tmj in Tiled (then say so in docs/levels/Lab_Level_5.md).
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
TILESET = os.path.join(ROOT, "assets", "tilesets", "Lab_Furnace.tsj")
OUT = os.path.join(ROOT, "assets", "maps", "Lab_Level_5.tmj")

W, H = 194, 24  # tiles
FLOOR = 4  # the top of the hall's floor
AX, AY = 120, FLOOR  # where the boss arena's own origin lies (its floor's left end)

with open(TILESET) as f:
    _ts = json.load(f)
TILE = {}
for t in _ts["tiles"]:
    for p in t.get("properties", []):
        if p["name"] == "name":
            TILE[p["value"]] = t["id"] + 1  # gid: the tileset is the map's first


def gid(name):
    if name not in TILE:
        raise SystemExit("lab_level_5.py: the tileset has no tile named " + name)
    return TILE[name]


class Layer:
    def __init__(self, name):
        self.name = name
        self.cells = {}

    def put(self, x, y, name):
        if 0 <= x < W and 0 <= y < H:
            self.cells[(x, y)] = gid(name)

    def rect(self, x0, x1, y0, y1, name):
        for x in range(x0, x1):
            for y in range(y0, y1):
                self.put(x, y, name)

    def piece(self, x, y, piece, cols, rows):
        """A multi-tile prop, its top-left tile at (x, y + rows - 1)."""
        for c in range(cols):
            for r in range(rows):
                self.put(x + c, y + rows - 1 - r, "%s_%d_%d" % (piece, c, r))

    def data(self):
        out = []
        for row in range(H):
            y = H - 1 - row
            for x in range(W):
                out.append(self.cells.get((x, y), 0))
        return out


# ---------------------------------------------------------------------------------------------
# Solid ground, drafted as material per cell and dressed with edge tiles afterwards.
solid = {}  # (x, y) -> material: "floor" (steel), "wall" (firebrick), "armour" (the chambers)


def fill(x0, x1, y0, y1, material):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid[(x, y)] = material


def clear(x0, x1, y0, y1):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid.pop((x, y), None)


oneway = set()


def platform(x0, x1, y):
    """A one-way steel platform whose top is at y + 1."""
    for x in range(x0, x1):
        oneway.add((x, y))


def dress(ground):
    def s(x, y):
        if x < 0 or x >= W or y < 0 or y >= H:
            return True
        return (x, y) in solid

    for (x, y), m in solid.items():
        n, so, w, e = s(x, y + 1), s(x, y - 1), s(x - 1, y), s(x + 1, y)
        if not n and not so:
            t = "ledge_left" if not w else "ledge_right" if not e else "ledge_mid"
        elif not n:
            t = "top_left" if not w else "top_right" if not e else ("top_2" if (x * 7 + y) % 9 == 0 else "top")
        elif not so:
            t = "bottom_left" if not w else "bottom_right" if not e else "bottom"
        elif not w:
            t = "left"
        elif not e:
            t = "right"
        elif not s(x - 1, y + 1) and not s(x + 1, y + 1):
            t = "fill"  # under a one-tile pillar: no corner piece fits both sides
        elif not s(x - 1, y + 1):
            t = "inner_top_left"
        elif not s(x + 1, y + 1):
            t = "inner_top_right"
        else:
            h = (x * 13 + y * 7) % 17
            t = "fill_2" if h == 0 else "fill_3" if h == 5 else "fill"
        ground.put(x, y, "%s_%s" % (m, t))
    for x, y in oneway:
        left, right = (x - 1, y) in oneway, (x + 1, y) in oneway
        ground.put(x, y, "platform_mid" if left and right else "platform_left" if right else
                   "platform_right" if left else "platform_mid")


# ---------------------------------------------------------------------------------------------
# Objects
objects = []
_next_id = [1]


def obj(type_, x, y, name="", props=None, w=None, h=None, visible=True, rotation=0):
    """A map object at world (x, y): a point, or with w/h a rectangle whose bottom-left is (x, y)."""
    oid = _next_id[0]
    _next_id[0] += 1
    o = {"id": oid, "name": name, "type": type_, "rotation": rotation, "visible": visible}
    if w is None:
        o.update({"x": x * 16, "y": (H - y) * 16, "width": 0, "height": 0, "point": True})
    else:
        o.update({"x": x * 16, "y": (H - y - h) * 16, "width": w * 16, "height": h * 16})
    plist = []
    for k, v in (props or {}).items():
        if isinstance(v, Ref):
            plist.append({"name": k, "type": "object", "value": v.id})
        elif isinstance(v, bool):
            plist.append({"name": k, "type": "bool", "value": v})
        elif isinstance(v, int):
            plist.append({"name": k, "type": "int", "value": v})
        elif isinstance(v, float):
            plist.append({"name": k, "type": "float", "value": v})
        elif isinstance(v, (list, dict)):
            plist.append({"name": k, "type": "string", "value": json.dumps(v)})
        else:
            plist.append({"name": k, "type": "string", "value": v})
    if plist:
        o["properties"] = plist
    objects.append(o)
    return Ref(oid)


class Ref:
    def __init__(self, oid):
        self.id = oid

    def path(self):
        return "#map:%d" % self.id


def vaccine(x, y):
    obj("Pickup_Vaccine", x, y)


def kill_zone(x0, x1, y0=0, y1=2.5):
    # Invisible: the lava above it is what the player sees.
    obj("Kill_Zone", x0, y0, w=x1 - x0, h=y1 - y0)


LAVA = []


def lava_pit(x0, name, interval, surface=FLOOR - 0.5, grate=False):
    """A pit of lava four tiles wide (the pool's art is four wide) that throws fireballs."""
    clear(x0, x0 + 4, 0, FLOOR)
    LAVA.append(x0)
    # Thrown from near the pool's middle and nearly straight up: a column of fire whose rhythm
    # the player reads and times, not a spray that lands anywhere.
    obj("Lava_Pool", x0, surface - 1, name=name, w=4, h=1,
        props={"secondsBetweenFireballs": float(interval), "lavaFireballEdgePadding": 1.5,
               "fireballVector": [0.1, 1.6]})
    kill_zone(x0, x0 + 4, 0, surface - 1)
    if grate:
        platform(x0, x0 + 4, FLOOR - 1)


def crusher(x, name, speed):
    obj("Crusher", x, FLOOR, name=name, props={"doorMoveSpeed": float(speed)})


def A(x, y):
    """Arena coordinates (those of the Boss_Arena scene) to this map's."""
    return AX + x, AY + y


# ---------------------------------------------------------------------------------------------
# The furnace hall
fill(0, 2, 0, H, "wall")  # the left end
fill(2, AX - 2, 0, FLOOR, "floor")
fill(2, AX - 2, H - 2, H, "wall")  # the hall's roof, far above the floor

# Beat 1 (x 2-30): the lava shows what it does where it cannot kill. A grate over a pool: the
# fireballs rise through it over a wide floor, and the player walks on when one has fallen.
lava_pit(14, "Lava_Intro", 2.0, surface=FLOOR - 1, grate=True)
vaccine(6, 5)
vaccine(9, 5)
vaccine(21, 5)
# The first real pit, slow to throw, with a wide floor before and after.
lava_pit(25, "Lava_Pit_1", 3.0)
vaccine(27, 8)

# Beat 2 (x 30-76): jumps over lava with fireballs, then crushers in rhythm.
lava_pit(34, "Lava_Pit_2", 2.6)
fill(38, 40, 0, FLOOR, "floor")  # a pillar between the pits
lava_pit(40, "Lava_Pit_3", 2.2)
vaccine(39, 5.5)
obj("Pickup_Health", 49, 5)
# The first crusher beats over solid floor.
crusher(54, "Crusher_1", 1.5)
vaccine(57, 5)
# Two in a row, out of step: wait between them.
crusher(61, "Crusher_2", 1.5)
crusher(66, "Crusher_3", 2.0)
vaccine(63.5, 5)
# Cooldown, and above the screen a reward for climbing.
platform(71, 74, FLOOR + 2)
platform(74, 77, FLOOR + 5)
platform(70, 73, FLOOR + 8)
platform(74, 77, FLOOR + 11)
vaccine(71.5, FLOOR + 10)
vaccine(75.5, FLOOR + 13)

# Beat 3 (x 78-116): crushers and fireballs together.
lava_pit(80, "Lava_Pit_4", 2.4)
fill(84, 89, 0, FLOOR, "floor")
crusher(86.5, "Crusher_4", 1.8)
lava_pit(89, "Lava_Pit_5", 3.0)
vaccine(95, 5)
crusher(98, "Crusher_5", 1.5)
lava_pit(101, "Lava_Pit_6", 3.0)
vaccine(103, 8)
# Cooldown before the core: health, the axe, and a cracked wall hiding a vaccine.
obj("Pickup_Health", 107.5, 5)
obj("Pickup_Axe", 109, 4.6)
fill(113, 117, FLOOR, FLOOR + 3, "wall")
clear(113, 116, FLOOR, FLOOR + 2)
obj("Destructible_Wall", 113.5, FLOOR + 1, name="Cracked_Wall")
vaccine(115, FLOOR + 0.8)
platform(110, 113, FLOOR + 1)  # up onto the block and on into the core
vaccine(115.3, FLOOR + 5.6)  # the trail over the block to the core's door
vaccine(AX - 0.5, FLOOR + 1)

# ---------------------------------------------------------------------------------------------
# The core: the boss's three chambers (the Boss_Arena's fight, in this map's tiles)
fill(AX - 2, W, 0, FLOOR, "armour")
fill(AX - 2, W, AY + 9, H, "armour")  # the chambers' ceiling
fill(W - 2, W, 0, H, "armour")  # the right end
fill(AX - 2, AX, AY + 5, AY + 9, "armour")  # the lintel over the way in

obj("L5_Boss_Music_Zone", AX - 1, AY, w=1, h=4, name="Core_Entrance", props={"objectToDisable": "World"})

obj("Boss_Barrel_Shelf", *A(8.5, 1.0), name="Shelf_Lesson")
obj("Boss_Explosive_Barrel", *A(8.5, 2.1), name="Barrel_Lesson")
platform(AX + 10, AX + 12, AY + 3)  # the reward ledge, reached from the fallen barrel
vaccine(*A(11, 4.8))

boss_wake = obj("Trigger_Zone", *A(14.5, 0), w=1, h=9, name="Boss_Wake")  # the full height: jumped through too
platform(AX + 17, AX + 20, AY + 2)  # ledges whose underside clears the boss
platform(AX + 27, AX + 30, AY + 2)
obj("Breaking_Platform", *A(32, 1), name="Barricade_1", rotation=90,
    props={"allowRespawn": False, "isBreakingFast": False})
obj("Pickup_Health", *A(18.5, 3.6))
second = obj("Trigger_Zone", *A(35, 0), w=1, h=4, name="Second_Chamber")
platform(AX + 39, AX + 45, AY + 2)
obj("Breaking_Platform", *A(48, 1), name="Barricade_2", rotation=90,
    props={"allowRespawn": False, "isBreakingFast": False})
obj("Pickup_Health", *A(43.5, 3.6))
vaccine(*A(40.5, 3.8))
third = obj("Trigger_Zone", *A(50, 0), w=1, h=4, name="Third_Chamber")
platform(AX + 51, AX + 53, AY + 2)  # the step
platform(AX + 55, AX + 62, AY + 3)  # the catwalk to the shelf
obj("Boss_Barrel_Shelf", *A(62.8, 4.2), name="Shelf_Boss")
barrel = obj("Boss_Explosive_Barrel", *A(62.8, 5.3), name="Barrel_Boss")
barrier = obj("Boss_Exit_Barrier", *A(64.2, 0), name="Exit_Barrier")
door = obj("Boss_Exit_Door", *A(66.5, 0), name="Exit_Door", visible=False)
goal = obj("Goal", *A(69.5, 0), name="Goal", visible=False,
           props={"levelCompleteTransitionObject": "Level_Complete"})
# The way out: a helicopter on the pad behind the door, its trigger round the goal: the player
# boards it, it lifts off back over the chambers, and the tally follows.
chopper = obj("Chopper", *A(69.5, 0), name="Chopper", visible=False,
              props={"moveVector": [-0.06, 0.03, 0], "levelCompleteTransitionObject": "Level_Complete"})
vaccine(*A(68, 1))
vaccine(*A(30.6, 4.0))  # over the bait's spot in chamber 1, a jump up while the boss stands
for cx in (56.8, 58.3, 59.8):  # over the catwalk, jumped for while the boss dies
    vaccine(*A(cx, 7.3))

rocks = obj("L5_Boss_Rocks", *A(0, 8.6), name="Falling_Rocks")
for cx in (15.5, 22.5, 25.5, 34.5, 37.5):
    obj("Boss_Ceiling_Crack", *A(cx, 8.5))
slow = obj("L5_Boss_Slow_Motion", *A(66, 6), name="Slow_Motion")
boss = obj("Boss", *A(25, 7), name="Boss", visible=False, props={
    "fallingRockGameObject": rocks,
    "secondChamberTrigger": second,
    "thirdChamberTrigger": third,
    "slowdownScript": slow,
    "disableObjectsOnDeath": [barrier.path(), barrel.path()],
    "enableObjectsOnDeath": [door.path(), goal.path(), chopper.path()],
    # A virus now and then, not every eight seconds: the fight is the boss's rolls and slams.
    "defaultTimeBetweenSpawns": 30.0,
    "Make_Spawner.secondsBetweenSpawns": 30.0,
})
# The wake trigger names the boss: set after the boss exists.
for o in objects:
    if o["id"] == boss_wake.id:
        o["properties"] = [{"name": "objectToEnable", "type": "object", "value": boss.id}]

obj("Player", 4, FLOOR, name="Player")
# In the chambers the view stays between the armour floor and just over the ceiling, so a player up
# on a ledge or the catwalk still sees the whole boss on the floor below.
obj("Camera_Frame_Zone", AX, 0, w=W - 2 - AX, h=AY + 9.5, name="Core_Frame")

# ---------------------------------------------------------------------------------------------
# Look: back walls, decoration behind and in front of the player
back = Layer("Backwall")
deco = Layer("Decoration")
# The pits' lava, drawn over the player (at 10) as the pools' art is: one who falls in sinks into
# it rather than down in front of it.
lava = Layer("Lava")
front = Layer("Front")
ground = Layer("Ground")
dress(ground)

# The hall: steel walls low down, the furnaces' glow above, girders under the roof.
for x in range(2, AX - 2):
    for y in range(FLOOR, FLOOR + 4):
        if not (x, y) in solid:
            back.put(x, y, "backwall_glow" if y == FLOOR + 3 else "backwall")
    back.put(x, H - 4, "backwall_girder")
for x0 in LAVA:  # no wall behind the lava: the furnace shows through; the pits hold lava tiles
    for x in range(x0, x0 + 4):
        for y in range(FLOOR, FLOOR + 4):
            back.cells.pop((x, y), None)
        for y in range(0, FLOOR - 1):
            lava.put(x, y, "lava")
# The chambers: the violet grid all over.
for x in range(AX - 2, W - 2):
    for y in range(AY, AY + 9):
        if (x, y) not in solid:
            back.put(x, y, "backwall_chamber")

deco.piece(3, FLOOR, "furnace_mouth", 3, 3)
deco.piece(9, FLOOR + 4, "sign_furnace", 3, 1)
deco.put(12, FLOOR, "warning_lamp")
deco.put(12, FLOOR + 1, "sign_danger")
deco.piece(18, FLOOR, "control_panel", 2, 2)
deco.put(23, FLOOR, "heat_vent")
deco.piece(31, FLOOR, "ingots", 2, 1)
deco.piece(45, FLOOR, "furnace_mouth", 3, 3)
deco.put(51, FLOOR, "sign_danger")
deco.piece(68, FLOOR, "control_panel", 2, 2)
deco.put(78, FLOOR, "warning_lamp")
deco.put(78, FLOOR + 1, "sign_danger")
deco.piece(91, FLOOR, "ingots", 2, 1)
deco.piece(104, FLOOR, "furnace_mouth", 3, 3)
deco.put(108, FLOOR, "heat_vent")
# Chains and crucibles hang from the roof.
for x, length in ((8, 8), (30, 9), (49, 7), (72, 3), (90, 8), (110, 8)):
    for i in range(length):
        deco.put(x, H - 3 - i, "chain")
    deco.put(x, H - 3 - length, "hook")
deco.piece(29, H - 14, "crucible", 2, 2)
deco.piece(89, H - 13, "crucible", 2, 2)
# Hot pipes along the hall's upper wall.
for x in range(20, 110):
    if x % 30 < 22:
        deco.put(x, FLOOR + 6, "hot_pipe_horizontal")
# The chambers' banners and names.
deco.piece(AX + 2, AY + 5, "sign_chamber_1", 3, 1)
deco.piece(AX + 37, AY + 5, "sign_chamber_2", 3, 1)
deco.piece(AX + 52, AY + 6, "sign_chamber_3", 3, 1)
for bx in (AX + 6, AX + 24, AX + 33, AX + 47, AX + 58, AX + 70):
    deco.piece(bx, AY + 5, "boss_banner", 1, 3)
# In front: chains and a crucible close to the eye.
for x in (17, 59, 96):
    for i in range(7):
        front.put(x, H - 3 - i, "front_chain")
    front.put(x, H - 10, "front_hook")
front.put(126, AY + 8, "front_chain")
front.put(126, AY + 7, "front_hook")
# Two crucibles swing close to the eye over the hall, on long chains.
for x, low in ((36, FLOOR + 9), (92, FLOOR + 10)):
    for y in range(low + 2, H - 2):
        front.put(x, y, "front_chain")
        front.put(x + 1, y, "front_chain")
    front.piece(x, low, "front_crucible", 2, 2)
# Chains hang in the chambers too, clear of the chambers' names.
for x in (AX + 13, AX + 36, AX + 50):
    for y in range(AY + 6, AY + 9):
        front.put(x, y, "front_chain")
    front.put(x, AY + 5, "front_hook")


def tile_layer(lid, layer, props=None, visible=True):
    d = {"type": "tilelayer", "id": lid, "name": layer.name, "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": visible, "data": layer.data()}
    if props:
        d["properties"] = props
    return d


def image_layer(lid, name, image, parallax):
    # The backdrops are 360 pixels high: their foot sits just under the hall's floor.
    return {"type": "imagelayer", "id": lid, "name": name, "image": "../backgrounds/" + image,
            "x": 0, "y": 0, "offsetx": 0, "offsety": (H - (FLOOR - 2)) * 16 - 360, "opacity": 1,
            "visible": True, "parallaxx": parallax, "parallaxy": 1, "repeatx": True, "repeaty": False}


draw_only = [{"name": "collision", "type": "bool", "value": False}]
layers = [
    image_layer(1, "Backdrop_Far", "Lab_Furnace_far.png", 0.2),
    image_layer(2, "Backdrop_Mid", "Lab_Furnace_mid.png", 0.45),
    image_layer(3, "Backdrop_Near", "Lab_Furnace_near.png", 0.7),
    tile_layer(4, back, draw_only + [{"name": "sortingOrder", "type": "int", "value": -20}]),
    tile_layer(5, deco, draw_only + [{"name": "sortingOrder", "type": "int", "value": -10}]),
    tile_layer(6, ground),
    tile_layer(9, lava, draw_only + [{"name": "sortingOrder", "type": "int", "value": 13}]),
    {"type": "objectgroup", "id": 7, "name": "Objects", "draworder": "topdown", "x": 0, "y": 0,
     "opacity": 1, "visible": True, "objects": objects},
    tile_layer(8, front, draw_only + [{"name": "sortingOrder", "type": "int", "value": 20}]),
]

tmj = {
    "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
    "renderorder": "right-down", "infinite": False, "width": W, "height": H,
    "tilewidth": 16, "tileheight": 16, "compressionlevel": -1,
    "nextlayerid": 10, "nextobjectid": _next_id[0],
    "tilesets": [{"firstgid": 1, "source": "../tilesets/Lab_Furnace.tsj"}],
    "layers": layers,
}

with open(OUT, "w") as f:
    json.dump(tmj, f, indent=1)
    f.write("\n")
print("wrote", os.path.relpath(OUT, ROOT), "(%d x %d tiles, %d objects)" % (W, H, len(objects)))
