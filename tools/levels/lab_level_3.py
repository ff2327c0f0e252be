#!/usr/bin/env python3
"""Lab 3, the greenhouse and clinic with a cold room: the source of assets/maps/Lab_Level_3.tmj
and of the signs, shelf and cameras in assets/scenes/Lab_Level_3.json.

Run from the repository root:  python3 tools/levels/lab_level_3.py
Coordinates below are world units (one tile), x to the right, y up from the map's bottom edge.
The map stays a plain Tiled 1.8 file: after a redraw in Tiled, keep this script in step or stop
using it (docs/levels/Lab_Level_3.md says which is the source).
"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shared_gui import ensure  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
W, H = 254, 34
T = 16  # pixels per tile
FLOOR = 4  # the top of the main floor

tileset = json.load(open(os.path.join(ROOT, "assets/tilesets/Lab_Greenhouse.tsj")))
GID = {}
for t in tileset["tiles"]:
    for p in t.get("properties", []):
        if p["name"] == "name":
            GID[p["value"]] = t["id"] + 1


def gid(name):
    if name not in GID:
        raise SystemExit("Lab_Greenhouse has no tile named " + name)
    return GID[name]


class Layer:
    def __init__(self):
        self.cells = {}

    def put(self, x, y, name):
        if 0 <= x < W and 0 <= y < H:
            self.cells[(x, y)] = gid(name)

    def piece(self, x, y, piece, cols, rows):
        """A multi-tile piece with its bottom-left tile at (x, y)."""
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
# Solid ground: a grid of materials, tiled by their neighbours.
solid = {}


def block(x0, y0, x1, y1, mat="floor"):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid[(x, y)] = mat


def clear(x0, y0, x1, y1):
    for x in range(x0, x1):
        for y in range(y0, y1):
            solid.pop((x, y), None)


ground = Layer()
platforms = []  # (x0, x1, y, kind) one-way runs, their top at y + 1


def platform(x0, x1, y, kind="platform"):
    platforms.append((x0, x1, y, kind))


ladders = Layer()
back = Layer()
deco = Layer()
front = Layer()
quick = Layer()
slush = Layer()  # the cold room's bed: the ice's own tiles, without the sand's warm tint
objects = []
scene_signs = []
next_id = [1]


def obj(type_, x, y, name="", props=None, rect=None):
    o = {"id": next_id[0], "name": name, "type": type_, "rotation": 0, "visible": True}
    next_id[0] += 1
    if rect:
        x0, y0, x1, y1 = rect
        o.update({"x": x0 * T, "y": (H - y1) * T, "width": (x1 - x0) * T, "height": (y1 - y0) * T})
    else:
        o.update({"x": x * T, "y": (H - y) * T, "width": 0, "height": 0, "point": True})
    if props:
        o["properties"] = []
        for k, v in props.items():
            if isinstance(v, bool):
                t = "bool"
            elif isinstance(v, int):
                t = "int"
            elif isinstance(v, float):
                t = "float"
            elif isinstance(v, tuple) and v[0] == "object":
                t, v = "object", v[1]
            else:
                t = "string"
            o["properties"].append({"name": k, "type": t, "value": v})
    objects.append(o)
    return o["id"]


def vaccine(x, y, name):
    obj("Pickup_Vaccine", x, y + 0.5, name)


vaccines = [0]


def trail(xs, y):
    for x in xs:
        vaccines[0] += 1
        vaccine(x, y, "Vaccine_%d" % vaccines[0])


def infected(name, x, speed=-0.8, patrol=0, every=4.0, count=4, floor=None, attack=None):
    props = {"Enemy_Behaviour.moveSpeed": float(speed), "secondsBetweenSneeze": float(every),
             # Cures are timed by the level, not by chance: the same sneezes on every run.
             "secondsOfRandomization": 0.0, "sneezeParticleCount": float(count),
             # Half a second stopped in the sneeze pose, heard, before the droplets fly.
             "sneezeWindUpSeconds": 0.5}
    if patrol:
        props["Enemy_Behaviour.maxXPatrol"] = float(patrol)
    if attack is not None:
        props["Enemy_Behaviour.attackValue"] = attack
    obj("Infected_Person", x, (FLOOR_AT(x) if floor is None else floor) + 0.75, name, props)


def FLOOR_AT(x):
    """The top of the ground at x, below the roofs."""
    y = FLOOR + 2
    while y > 0 and (int(x), y - 1) not in solid:
        y -= 1
    return y


def sign(name, x, lines, y=None):
    scene_signs.append((name, x, FLOOR_AT(x) if y is None else y, lines))


def quicksand(name, x0, x1, top, bubbles=None):
    """Quicksand from x0 to x1 up to `top`: it bubbles, so that it does not read as more floor."""
    width, depth = x1 - x0, top - 1
    props = {"area": f"[{width}, {depth}]", "rate": 3.0 * width}
    if bubbles:
        props["color"], props["colorRange"] = bubbles
    obj("L3_Quicksand", 0, 0, name, rect=(x0, 1, x1, top), props=props)


def quicksand_bed(name, x0, x1, fill="soil_fill", bubbles=None, layer=None):
    """A plant bed of quicksand sunk into the floor: the player sinks in it to the kill zone."""
    clear(x0, 1, x1, FLOOR)
    block(x0, 0, x1, 1, "soil")
    quicksand(name, x0, x1, FLOOR - 0.2, bubbles)
    kill(name + "_Kill", x0, x1, 1)
    # bare churned soil (or slush) to the bed's floor: no grass on it, and no floor seen under it
    for x in range(x0, x1):
        for y in range(0, FLOOR):
            (layer or quick).put(x, y, fill)


def spider(name, x, top):
    """A spider on its thread under a beam: it drops to the floor and climbs back to the beam."""
    block(x, top, x + 1, top + 1, "wall")
    obj("Spider", x + 0.5, top - 0.6, name)


def kill(name, x0, x1, y=0):
    obj("Kill_Zone", 0, 0, name, rect=(x0, y, x1, y + 1))


# ---------------------------------------------------------------------------------------------
# The level.
#
# Beat 1, the greenhouse (x 0-44): the syringe in view, one slow infected person on flat ground
# who never sneezes; a quicksand plant bed to hop; a ladder up to the plant shelf (and, off the
# route, on to the glass roof).
block(0, 0, 2, H, "wall")  # the left end
block(2, 0, 24, FLOOR, "soil")
block(28, 0, 44, FLOOR, "soil")
block(44, 0, 60, FLOOR)
obj("Player", 4, FLOOR)
obj("Pickup_Vaccine", 3, FLOOR + 0.6, "Palm_Vaccine")  # behind the palms at the door
sign("Sign_Use", 7, ["{use}: USE WHAT YOU HOLD", "JAB THE SICK TO CURE THEM"])
obj("Pickup_Syringe", 9, FLOOR + 0.6, "Syringe_Pickup")
trail([12], FLOOR + 0.6)
# It walks the greenhouse floor from the west wall to the bed's rim and back until it is cured,
# meeting a player who waits at the start about once a minute: a tenth of the health a touch, so
# that it cannot kill within the level's time.
infected("Infected_1", 16, speed=-0.6, patrol=0, every=1000.0, count=0, attack=10)
trail([21], FLOOR + 0.6)
quicksand_bed("Quicksand_1", 24, 28)  # four wide: an easy hop
# Its rim, a step up on the near side: the person, who walks until something turns it, turns here
# and is not walked or pushed into the bed.
block(23, FLOOR, 24, FLOOR + 1, "soil")
trail([26], FLOOR + 2.5)

# the ladder to the plant shelf (Ladder_1 up to Shelf_1, whose top is y 12)
SHELF_Y = 12
for y in range(FLOOR, SHELF_Y):
    ladders.put(33, y, "ladder_top" if y == SHELF_Y - 1 else "ladder")
obj("Ladder", 0, 0, "Ladder_1", rect=(33.1, FLOOR, 33.9, SHELF_Y))
sign("Sign_Up", 31, ["HOLD {up} TO CLIMB"])
trail([30], FLOOR + 0.6)
trail([33.5], 8.5)  # up the ladder
shelf = (34, 39, SHELF_Y - 1)  # drawn here, its collider is the scene's Shelf_1
trail([35, 37], SHELF_Y + 0.6)
# off the route: on up to the glass roof, two vaccines above the screen
for y in range(SHELF_Y, 20):
    ladders.put(38, y, "ladder_top" if y == 19 else "ladder")
obj("Ladder", 0, 0, "Ladder_Roof", rect=(38.1, SHELF_Y, 38.9, 20))
platform(39, 47, 19)
obj("Pickup_Vaccine", 42, 20.6, "Roof_Vaccine_1")
obj("Pickup_Vaccine", 64, 18.6, "Roof_Vaccine_2")  # on the clinic roof
trail([46], FLOOR + 0.6)

# The buildings: the clinic and the ward with the cold room, roofs a hidden path runs along
# (from the glass roof onto the clinic's), walls with doorways.
block(44, 17, 100, 18, "wall")
block(150, 17, W - 2, 18, "wall")
for x, door in ((44, 7), (99, 3), (190, 3)):  # the clinic's door is high: the shelf drops into it
    block(x, FLOOR + door, x + 1, 17, "wall")

# Beat 2, the clinic (x 44-100): the mask. A person across a quicksand bed (the masks fly over
# it; droplets cannot reach), then one on open floor who sneezes towards you, a spider over the
# ward, and a cooldown with the health pickup.
obj("Pickup_Mask", 48, FLOOR + 0.6, "Mask_Pickup")
sign("Sign_Mask", 46, ["MASKS: THROW WITH {use}", "THE SNEEZE HURTS"])
block(50, FLOOR, 54, FLOOR + 1)  # a step to throw from
quicksand_bed("Quicksand_2", 56, 59)
block(59, 0, 106, FLOOR)
infected("Infected_2", 60, speed=-0.8, patrol=4, every=3.0)
trail([64], FLOOR + 0.6)
trail([72], FLOOR + 0.6)
infected("Infected_3", 84, speed=-1.0, patrol=3, every=3.0)
spider("Spider_1", 76, FLOOR + 7)
trail([76], FLOOR + 0.6)
trail([92], FLOOR + 0.6)
obj("Pickup_Health", 96, FLOOR + 0.6, "Health_Pickup")

# Beat 3, the big hall (x 100-150): the rope helicopter over a deep hall with quicksand beds; the
# view zooms out for it. Vaccines hang along the flight.
HALL_L, HALL_R = 106, 146
clear(HALL_L, 0, HALL_R, FLOOR)
block(HALL_L, 0, HALL_R, 1, "soil")
for x in range(HALL_L, HALL_R):
    quick.put(x, 1, "soil_top")
quicksand("Quicksand_Hall", HALL_L, HALL_R, 2)
kill("Hall_Kill", HALL_L, HALL_R, 1)
# The hall is wider than the view: the camera steps out while the player is over it.
obj("Zoom_Zone", 0, 0, "Hall_Zoom", props={"steps": 2}, rect=(HALL_L - 4, FLOOR - 2, HALL_R + 2, H))
# The rope ladder hangs to the floor at the hall's edge: walk into it and it lifts you. Its
# flight (the template's curves) is 40 units to the right and 2.5 up, slow at first.
CHOPPER = (105, FLOOR + 4.3)
obj("Rope_Chopper", CHOPPER[0], CHOPPER[1], "Rope_Chopper")


def ride_height(f):
    t = 3 * f / 0.15 if f <= 0.15 else 3 + 15 * (f - 0.15) / 0.85
    return 2.5 * (0.6 * t / 3 if t <= 3 else 0.6 + 0.4 * (t - 3) / 15)


for x in (113, 121, 129, 137):
    vaccines[0] += 1
    # at the height of a rider who climbed to the top of the rope
    vaccine(x, FLOOR + 5.2 + ride_height((x - CHOPPER[0]) / 40) * 0.4, "Vaccine_%d" % vaccines[0])
block(HALL_R, 0, W, FLOOR)
block(100, 0, HALL_L, FLOOR, "soil")
block(HALL_R, 0, 150, FLOOR, "soil")
block(HALL_R, FLOOR, HALL_R + 6, FLOOR + 3)  # the landing ledge

# Beat 4, the ward (x 150-196): hand sanitizer against a crowd.
obj("Pickup_Spray", HALL_R + 12, FLOOR + 0.6, "Sanitizer_Pickup")
sign("Sign_Spray", HALL_R + 9, ["SANITIZER: {use} SPRAYS", "A CROWD AT ONCE"])
block(HALL_R + 14, FLOOR, HALL_R + 15, FLOOR + 1)
for i, (x, every) in enumerate([(164.5, 3.0), (165.8, 3.7), (167.1, 4.4), (168.4, 3.3)]):
    infected("Crowd_%d" % (i + 1), x, speed=-0.4, patrol=1.2, every=every, count=3)
# A gallery over the crowd: the way on once they are cured, since cured people still stand in
# the way.
platform(161, 172, FLOOR + 1)
trail([170], FLOOR + 2.6)
trail([185], FLOOR + 0.6)

# Beat 5, the cold room (x 190-250): everything once more. An ice shelf over a freezing pit, a
# spider to wait out, a patient to spray, a slush bed to hop, a ladder up to the freezers' ledge
# with a last patient on it, and the goal below.
block(190, 0, W, FLOOR, "ice")
clear(196, 0, 204, FLOOR)
kill("Cold_Kill", 196, 204, 0)
platform(198, 202, FLOOR, "ice_platform")
trail([200], FLOOR + 1.8)
spider("Spider_Cold", 210, FLOOR + 7)
infected("Infected_Last", 217, speed=-0.8, patrol=3, every=5.0)
platform(215, 222, FLOOR + 1, "ice_platform")  # over the patient
trail([219], FLOOR + 2.6)
quicksand_bed("Quicksand_Slush", 225, 228, "ice_fill", ("[0.85, 0.9, 1, 0.9]", "[1, 1, 1, 0.9]"), slush)  # slush, in the ice
LEDGE_Y = FLOOR + 5  # the ledge's top
for y in range(FLOOR, LEDGE_Y):
    ladders.put(231, y, "ladder_top" if y == LEDGE_Y - 1 else "ladder")
obj("Ladder", 0, 0, "Ladder_Ledge", rect=(231.1, FLOOR, 231.9, LEDGE_Y))
block(232, LEDGE_Y - 1, 242, LEDGE_Y, "ice")
# far enough along the ledge that the sneeze cannot reach the ladder
infected("Infected_Ledge", 237.5, speed=-0.8, patrol=2, every=6.0, floor=LEDGE_Y)
platform(235, 241, LEDGE_Y + 1, "ice_platform")  # over the patient
trail([238], LEDGE_Y + 2.6)
trail([244], FLOOR + 4)  # on the way down
trail([246.5], FLOOR + 0.6)
obj("Goal", 248, FLOOR, "", {"Win_On_Collision.levelCompleteTransitionObject": "Level_Complete"})
block(W - 2, 0, W, H, "wall")  # the right end
snow_id = obj("Snow", 192, FLOOR, "Snow")
objects[-1]["visible"] = False
obj("Trigger_Zone", 0, 0, "Cold_Room_Trigger", {"objectToEnable": ("object", snow_id)},
    rect=(188, FLOOR, 189, FLOOR + 4))

# ---------------------------------------------------------------------------------------------
# Scenery: back walls, the glass roof, furniture, plants.
rnd = random.Random(3)
for x in range(2, W - 2):
    if 44 <= x < 100 or 150 <= x < 190:
        for y in range(FLOOR, 17):
            back.put(x, y, "backwall_tile_band" if y == FLOOR + 2 else "backwall_tile")
    elif x >= 190:
        for y in range(FLOOR, 17):
            back.put(x, y, "backwall_frost")
for x in range(2, 44, 2):
    back.put(x, 22, "glass_roof_rising_0_0" if (x // 2) % 2 == 0 else "glass_roof_falling_0_0")
    back.put(x + 1, 22, "glass_roof_rising_1_0" if (x // 2) % 2 == 0 else "glass_roof_falling_1_0")
for x in range(100, 150, 2):
    back.put(x, 24, "glass_roof_rising_0_0" if (x // 2) % 2 == 0 else "glass_roof_falling_0_0")
    back.put(x + 1, 24, "glass_roof_rising_1_0" if (x // 2) % 2 == 0 else "glass_roof_falling_1_0")
# the walls of the pits, below the backdrops
pit = Layer()
for x in range(2, W - 2):
    for y in range(0, FLOOR):
        if (x, y) not in solid:
            pit.put(x, y, "backwall_frost" if x >= 190 else "backwall_brick")
deco.piece(12, 14, "sign_greenhouse", 3, 1)
deco.piece(58, 12, "sign_clinic", 2, 1)
deco.piece(193, 12, "sign_cold_room", 3, 1)
for x in (3, 20, 30, 41):
    deco.piece(x, FLOOR, "palm", 2, 3)
for x in (5, 14, 40):
    deco.put(x, FLOOR, "fern")
for x in range(34, 39):
    deco.put(x, SHELF_Y, "flower_pot" if x % 2 else "fern")
for x in (10, 26, 36):
    deco.piece(x, 16, "hanging_basket", 1, 2)
for x in (70, 78, 86):
    deco.piece(x, FLOOR, "hospital_bed", 3, 2)
    deco.put(x - 1, FLOOR + 3, "curtain_rail")
    deco.put(x + 3, FLOOR + 3, "curtain_rail")
for x in (74, 82, 156, 178):
    deco.piece(x, FLOOR, "curtain", 1, 3)
for x in (64, 90, 156, 170):
    deco.piece(x, FLOOR + 4, "clinic_window", 3, 2)
deco.piece(94, FLOOR + 1, "medicine_cabinet", 2, 2)
for x in (66, 80, 94, 162, 176):
    deco.piece(x, 16, "ceiling_light", 2, 1)
for x in (89, 168):
    deco.piece(x, FLOOR, "iv_stand", 1, 2)
for x in range(110, 146, 6):
    deco.piece(x, 18, "grow_lamp", 2, 1)
for x in range(100, 150):
    deco.put(x, 19, "pipe_horizontal")  # the lamps' rail
for x in (206, 243):
    deco.piece(x, FLOOR, "freezer", 2, 3)
for x in range(190, W - 2):
    deco.put(x, 16, "icicles")
for x in (208, 216):
    deco.piece(x, FLOOR, "snow_pile", 2, 1)
for x in (2, 37, 41, 101, 149):  # clear of the signs' boards
    front.piece(x, FLOOR - 1, "front_palm", 2, 3)
for x in (17, 53, 183):  # clear of the vaccines
    front.put(x, FLOOR, "front_fern")

# ---------------------------------------------------------------------------------------------
# Tiling the ground by neighbours.
for (x, y), mat in solid.items():
    def s(dx, dy):
        p = (x + dx, y + dy)
        if not (0 <= p[0] < W) or p[1] < 0:
            return True
        return solid.get(p) == mat
    up, dn, lf, rt = s(0, 1), s(0, -1), s(-1, 0), s(1, 0)
    if not up and not dn:
        name = "ledge_left" if not lf else "ledge_right" if not rt else "ledge_mid"
    elif not up:
        name = "top_left" if not lf else "top_right" if not rt else (
            "top_2" if rnd.random() < 0.12 else "top")
    elif not dn:
        name = "bottom_left" if not lf else "bottom_right" if not rt else "bottom"
    elif not lf:
        name = "left"
    elif not rt:
        name = "right"
    else:
        r = rnd.random()
        name = "fill_2" if r < 0.06 else "fill_3" if r < 0.12 else "fill"
    ground.put(x, y, mat + "_" + name)
for x0, x1, y, kind in platforms:
    for x in range(x0, x1):
        ground.put(x, y, kind + ("_left" if x == x0 else "_right" if x == x1 - 1 else "_mid"))
for x in range(shelf[0], shelf[1]):
    ground.put(x, shelf[2], "platform_left" if x == shelf[0] else "platform_right" if x == shelf[1] - 1
               else "platform_mid")


# ---------------------------------------------------------------------------------------------
def tile_layer(lid, name, layer, props=None, extra=None):
    l = {"type": "tilelayer", "id": lid, "name": name, "width": W, "height": H, "x": 0, "y": 0,
         "opacity": 1, "visible": True, "data": layer.data()}
    if props:
        l["properties"] = props
    if extra:
        l.update(extra)
    return l


def image_layer(lid, name, image, parallax):
    return {"type": "imagelayer", "id": lid, "name": name, "image": "../backgrounds/" + image,
            "offsetx": 0, "offsety": (H - FLOOR - 22.5) * T, "parallaxx": parallax, "parallaxy": 1,
            "repeatx": True, "repeaty": False, "opacity": 1, "visible": True, "x": 0, "y": 0}


def order(n):
    return [{"name": "sortingOrder", "type": "int", "value": n}]


no_collision = [{"name": "collision", "type": "bool", "value": False}]
layers = [
    image_layer(1, "Backdrop_Far", "Lab_Greenhouse_far.png", 0.2),
    image_layer(2, "Backdrop_Mid", "Lab_Greenhouse_mid.png", 0.45),
    image_layer(3, "Backdrop_Near", "Lab_Greenhouse_near.png", 0.7),
    tile_layer(4, "Back_Wall", back, order(-20) + no_collision),
    tile_layer(5, "Decoration_Back", deco, order(-10) + no_collision),
    # in shadow, so that a pit reads as a drop and not as more floor
    tile_layer(11, "Pit_Walls", pit, order(-19) + no_collision, {"tintcolor": "#ff3a4048"}),
    tile_layer(6, "Ground", ground),
    tile_layer(7, "Ladders", ladders, order(1) + no_collision),
    # over the player (drawn at 10, its held item at 11), who sinks into the sand and not in front of it
    tile_layer(8, "Quicksand_Beds", quick, order(14) + no_collision, {"tintcolor": "#ffd08a50"}),
    # a shade darker and bluer than the floor's ice, so that the bed does not read as more floor
    tile_layer(12, "Slush_Bed", slush, order(14) + no_collision, {"tintcolor": "#ffa8b8d8"}),
    tile_layer(9, "Decoration_Front", front, order(20) + no_collision),
    {"type": "objectgroup", "id": 10, "name": "Objects", "draworder": "topdown", "objects": objects,
     "opacity": 1, "visible": True, "x": 0, "y": 0},
]
tmj = {"type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
       "renderorder": "right-down", "infinite": False, "width": W, "height": H, "tilewidth": T,
       "tileheight": T, "compressionlevel": -1, "nextlayerid": 13, "nextobjectid": next_id[0],
       "backgroundcolor": "#b9dcf2", "layers": layers,
       "tilesets": [{"firstgid": 1, "source": "../tilesets/Lab_Greenhouse.tsj"}]}
# Tile data one map row to a line, as a diff can show it.
rows = {}
for l in layers:
    if "data" in l:
        key = "@@%s@@" % l["name"]
        rows[key] = ",\n".join(",".join(str(v) for v in l["data"][r * W:(r + 1) * W]) for r in range(H))
        l["data"] = key
text = json.dumps(tmj, indent=1)
for key, body in rows.items():
    text = text.replace('"%s"' % key, "[\n" + body + "]")
with open(os.path.join(ROOT, "assets/maps/Lab_Level_3.tmj"), "w") as f:
    f.write(text + "\n")

# ---------------------------------------------------------------------------------------------
# The scene: signs (their boards hold text, which a map object cannot set), the shelf's collider
# and the camera's bounds, kept in step with the map.
scene_path = os.path.join(ROOT, "assets/scenes/Lab_Level_3.json")
scene = json.load(open(scene_path))
scene["objects"] = [o for o in scene["objects"]
                    if not (o.get("name", "").startswith("Sign_") or o.get("name") == "Shelf_1")]


def sign_object(name, x, y, lines):
    width = max(len(l) for l in lines) * 0.42 + 0.8
    children = [{"name": "Board", "scale": [round(width, 2), 0.55 * len(lines) + 0.4, 1],
                 "components": [{"type": "SpriteRenderer", "fields": {
                     "sprite": "ui/white", "color": [0.05, 0.08, 0.16, 0.85], "sortingOrder": 30}}]}]
    for i, text in enumerate(lines):
        children.append({"name": "Line_%d" % i, "position": [0, round(0.275 * (len(lines) - 1) - 0.55 * i, 3)],
                         "components": [{"type": "WorldText", "fields": {
                             "text": text, "size": 0.5, "horizontalAlignment": "center",
                             "verticalAlignment": "middle", "sortingOrder": 31, "color": [1, 1, 1, 1]}}]})
    return {"template": "Sign", "name": name, "position": [x, y],
            "override": {"Sign_Behaviour": {"textCanvas": name + "/Panel"}},
            "children": [{"name": "Panel", "position": [0, 3.2], "children": children}]}


extra = [sign_object(n, x, y, lines) for n, x, y, lines in scene_signs]
extra.append({"name": "Shelf_1", "layer": "Ground",
              "position": [(shelf[0] + shelf[1]) / 2, shelf[2] + 0.5],
              "components": [{"type": "BoxCollider", "fields": {"size": [shelf[1] - shelf[0], 1]}}]})
for o in scene["objects"]:
    if o.get("name") == "World":
        o["components"][0]["fields"]["clip"] = "Lab_Level_3_Music"
    elif o.get("name") == "GUI_Camera":
        o["components"][0]["fields"]["backgroundColor"] = [0.73, 0.86, 0.95, 1]
        # Whole-pixel zoom steps from the pixel-exact camera's own view (start 0), out for the
        # big hall and with the wheel.
        ensure(o, "PerfectPixelWithZoom", {"pixelsPerUnit": 16, "zoomScaleStart": 0, "zoomScaleMax": 10,
                                           "smoovZoom": True, "smoovZoomDuration": 0.5})
        ensure(o, "Zoom", {"ppwzCamera": "GUI_Camera"})
    elif o.get("name") == "Gameplay_GUI":
        ensure(o, "Adjust_Canvas_Scale", {})
        for child in o.get("children", []):
            if child.get("template") == "Level_HUD":
                child["override"]["Level_HUD"]["levelTitle"] = "LAB 3: THE GREENHOUSE"
at = next(i for i, o in enumerate(scene["objects"]) if o.get("name") == "World") + 1
scene["objects"][at:at] = extra
for o in scene["objects"]:
    for c in o.get("components", []):
        if c["type"] == "FollowCamera":
            # The follow camera keeps inside the map by itself.
            c["fields"].pop("boundsMin", None)
            c["fields"].pop("boundsMax", None)
with open(scene_path, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote Lab_Level_3: %d x %d tiles, %d objects, %d signs, %d route vaccines" % (
    W, H, len(objects), len(scene_signs), vaccines[0]))
