#!/usr/bin/env python3
"""Drafts assets/maps/Lab_Level_1.tmj, "reception and offices", on the Lab_Reception tileset.

The layout is written here as blocks, platforms, props and objects in world tiles (x to the right,
y up from the map's bottom edge, as the game places them); the script turns them into a Tiled 1.8
map with the solid blocks auto-tiled. Run it from the repository root:

    python3 tools/levels/lab_level_1.py

The .tmj it writes is the committed one; after editing this file, run it again.
"""
import json
import os
import sys

W, H = 272, 24  # tiles
FLOOR = 4  # the top of the main floor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TILESET = os.path.join(ROOT, "assets", "tilesets", "Lab_Reception.tsj")
OUT = os.path.join(ROOT, "assets", "maps", "Lab_Level_1.tmj")

with open(TILESET) as f:
    _ts = json.load(f)
TILE = {}
for _t in _ts["tiles"]:
    for _p in _t.get("properties", []):
        if _p["name"] == "name":
            TILE[_p["value"]] = _t["id"] + 1  # first gid 1


def gid(name):
    if name not in TILE:
        sys.exit(f"lab_level_1.py: no tile named {name!r} in {TILESET}")
    return TILE[name]


# ---------------------------------------------------------------- solid geometry
solid = {}  # (x, y) -> "floor" | "wall"
oneway = set()


def block(x0, x1, y0, y1, kind="floor"):
    """Solid tiles for x0 <= x <= x1, y0 <= y < y1 (y1 is the block's top edge)."""
    for x in range(x0, x1 + 1):
        for y in range(y0, y1):
            solid[(x, y)] = kind


def clear(x0, x1, y0, y1):
    for x in range(x0, x1 + 1):
        for y in range(y0, y1):
            solid.pop((x, y), None)


def platform(x0, x1, top):
    """A one-way platform whose walkable top is at `top`."""
    for x in range(x0, x1 + 1):
        oneway.add((x, top - 1))


# The building: floor, ceiling, the end walls.
block(0, W - 1, 0, FLOOR)
block(0, W - 1, 21, H, "wall")
block(0, 3, 0, H, "wall")
clear(1, 3, FLOOR, 6)  # a niche in the west wall behind a cracked wall: a secret to come back for
block(W - 2, W - 1, 0, H, "wall")

# Beat 1, the reception (x 2-47): walk, a shallow harmless dip, the counter, the axe.
clear(16, 18, 2, FLOOR)  # the dip: two tiles deep, floored
block(25, 28, FLOOR, 6)  # the reception counter, a jump up
for i, top in enumerate((8, 10, 12, 14, 16)):  # the notice shelves up to a vaccine above the view
    if i % 2 == 0:
        platform(30, 33, top)
    else:
        platform(26, 29, top)
platform(20, 23, 18)  # off the route: a ledge above the reception sign, a leap left from the top shelf
block(44, 47, 6, 21, "wall")  # the partition to the offices: the doorway is closed by a wall

# Beat 2, the offices (x 48-110): germs on flat ground, a store room behind a wall, the crusher.
platform(62, 64, 6)
block(66, 72, FLOOR, 7)  # the store room's block; its room is hollow, its door a wall
clear(67, 72, FLOOR, 6)
desk_tops = set()  # the open-plan office's desks to stand on: one-way, drawn by the desks' own art
for x0 in (81, 87, 93):
    for x in range(x0, x0 + 3):
        desk_tops.add((x, FLOOR))
block(100, 101, 8, 21, "wall")  # the press hall's hood over the crusher
block(104, 109, 8, 21, "wall")
block(112, 113, 8, 21, "wall")
clear(102, 103, 8, 21)
clear(110, 111, 8, 21)

# Beat 3, the twist (x 110-150): a wall on a bridge over a pit, then an open pit jump.
clear(132, 143, 0, FLOOR)  # the pit under the bridge
block(132, 143, 3, FLOOR)  # the bridge, broken just behind its wall
clear(139, 140, 3, FLOOR)
block(130, 145, 7, 21, "wall")  # a low duct over the bridge: no jumping the wall
clear(146, 150, 0, FLOOR)  # an open pit, jumped
# The lift shaft: an island between two pits; its wall stands under a column, so the island is
# crossed only by axing it, standing over the drop.
clear(156, 158, 0, FLOOR)
clear(165, 166, 0, FLOOR)
block(161, 163, 6, 21, "wall")
block(176, 177, FLOOR, 5)  # a kerb in the cooldown

# Beat 4, the capstone (x 150-234): steps, a germ on a landing, a wall, the keycard gate, the door.
block(188, 193, FLOOR, 6)
block(196, 202, FLOOR, 8)
block(203, 208, FLOOR, 6)
clear(211, 214, 0, FLOOR)  # the last pit
block(236, 237, 8, 21, "wall")  # the exit corridor's lintel; the keycard's gate stands under it
block(250, 251, 8, 21, "wall")  # over the door
platform(230, 233, 7)  # the keycard's shelf
block(215, 218, 6, 21, "wall")  # a low office doorway, closed by a wall
block(220, 224, 8, 21, "wall")  # the copy room's press hangs from a hood

# ---------------------------------------------------------------- auto-tiling


def is_solid(x, y):
    if x < 0 or x >= W or y < 0 or y >= H:
        return True
    return (x, y) in solid


def tile_for(x, y):
    kind = solid[(x, y)]
    up, down = is_solid(x, y + 1), is_solid(x, y - 1)
    left, right = is_solid(x - 1, y), is_solid(x + 1, y)
    if not up and not down:
        return f"{kind}_ledge_left" if not left else f"{kind}_ledge_right" if not right else f"{kind}_ledge_mid"
    if not up:
        if not left:
            return f"{kind}_top_left"
        if not right:
            return f"{kind}_top_right"
        return f"{kind}_top_2" if (x * 7 + y * 3) % 11 == 0 else f"{kind}_top"
    if not down:
        return f"{kind}_bottom_left" if not left else f"{kind}_bottom_right" if not right else f"{kind}_bottom"
    if not left:
        return f"{kind}_left"
    if not right:
        return f"{kind}_right"
    if not is_solid(x - 1, y + 1) and not is_solid(x + 1, y + 1):
        return f"{kind}_fill"  # under a one-tile pillar: no corner piece fits both sides
    if not is_solid(x - 1, y + 1):
        return f"{kind}_inner_top_left"
    if not is_solid(x + 1, y + 1):
        return f"{kind}_inner_top_right"
    if not is_solid(x - 1, y - 1):
        return f"{kind}_inner_bottom_left"
    if not is_solid(x + 1, y - 1):
        return f"{kind}_inner_bottom_right"
    h = (x * 13 + y * 7) % 17
    return f"{kind}_fill_2" if h == 0 else f"{kind}_fill_3" if h == 5 else f"{kind}_fill"


def empty_layer():
    return [0] * (W * H)


def put(layer, x, y, name):
    if 0 <= x < W and 0 <= y < H:
        layer[(H - 1 - y) * W + x] = gid(name)


ground = empty_layer()
for (x, y) in solid:
    put(ground, x, y, tile_for(x, y))
for (x, y) in oneway:
    left = (x - 1, y) in oneway
    right = (x + 1, y) in oneway
    put(ground, x, y, "platform_mid" if left and right else "platform_left" if not left else "platform_right")


# The pits' depths, in shadow: a drop reads as a drop, and not as more of the pale back wall. The dip,
# which has a floor, stays lit.
pit_shade = empty_layer()
for x in range(4, W - 2):
    if (x, 0) in solid:
        continue
    for y in range(FLOOR):
        if (x, y) not in solid:
            put(pit_shade, x, y, "wall_fill")

desks = empty_layer()
for (x, y) in desk_tops:
    put(desks, x, y, "platform_mid")

# ---------------------------------------------------------------- back wall and decoration
backwall = empty_layer()
behind = empty_layer()
front = empty_layer()
# The office furniture one cannot stand on, set back against the wall and dimmed by the layer's
# tint: only the open-plan office's desks, in full colour, hold the player.
far = empty_layer()


def piece(layer, name, x, y_top, cols, rows):
    """A multi-tile piece `name_<col>_<row>` with its top-left tile at (x, y_top)."""
    for c in range(cols):
        for r in range(rows):
            put(layer, x + c, y_top - r, f"{name}_{c}_{r}")


for x in range(2, W - 2):
    for y in range(FLOOR, 21):
        if (x, y) in solid:
            continue
        name = "backwall"
        if y == FLOOR:
            name = "backwall_skirting"
        elif y in (FLOOR + 1, FLOOR + 2):
            name = "backwall_dado"
        elif y == FLOOR + 3:
            name = "backwall_stripe"
        elif y == 20:
            name = "backwall_cornice"
        elif x % 12 == 7:
            name = "backwall_pillar"
        put(backwall, x, y, name)
    for y in range(0, FLOOR):  # the pits' back walls
        if (x, y) not in solid:
            put(backwall, x, y, "backwall")

# Windows onto the city: the reception's tall ones, the offices' blinds, the press hall's plain.
for x in (4, 10, 36, 40):
    piece(backwall, "window_tall", x, 13, 2, 4)
for x in (20, 49, 57, 74, 118, 126, 170, 182, 210, 226, 258, 264):
    piece(backwall, "window", x, 12, 3, 3)
for x in (8, 37, 56, 66, 84, 92, 126, 178, 192, 206, 228, 256):  # the upper row
    piece(backwall, "window", x, 17, 3, 3)
for x in (53, 62, 122, 174, 222, 262):
    piece(backwall, "window_blinds", x, 15, 2, 2)
for x in (4, 12, 30, 50, 62, 76, 118, 130, 172, 184, 196, 220, 232, 248, 262):
    piece(behind, "ceiling_lamp", x, 20, 2, 1)

# Furniture behind the player.
piece(behind, "sign_reception", 21, 16, 3, 1)
put(behind, 4, FLOOR, "bin")
piece(behind, "plant", 8, FLOOR + 1, 1, 2)
piece(behind, "couch", 11, FLOOR, 3, 1)
piece(behind, "water_cooler", 22, FLOOR + 1, 1, 2)
put(behind, 15, FLOOR + 5, "wall_clock")
piece(behind, "notice_board", 31, FLOOR + 3, 2, 1)
piece(behind, "plant", 35, FLOOR + 1, 1, 2)
piece(behind, "sign_offices", 37, FLOOR + 6, 3, 1)
piece(far, "desk", 50, FLOOR + 1, 3, 2)
piece(far, "chair", 53, FLOOR + 1, 1, 2)
piece(behind, "filing_cabinet", 58, FLOOR + 1, 1, 2)
piece(far, "desk", 74, FLOOR + 1, 3, 2)
piece(far, "chair", 77, FLOOR + 1, 1, 2)
piece(behind, "bookshelf", 68, FLOOR + 1, 2, 2)  # in the store room
for x0 in (81, 87, 93):
    piece(behind, "desk", x0, FLOOR + 1, 3, 2)
piece(behind, "chair", 85, FLOOR + 1, 1, 2)
piece(behind, "chair", 91, FLOOR + 1, 1, 2)
piece(behind, "notice_board", 84, FLOOR + 5, 2, 1)
put(behind, 90, FLOOR + 6, "wall_clock")
put(behind, 71, FLOOR, "printer")
put(behind, 102, FLOOR + 7, "vent")
put(behind, 110, FLOOR + 7, "vent")
piece(behind, "poster_wash_hands", 115, FLOOR + 4, 1, 2)
piece(far, "desk", 120, FLOOR + 1, 3, 2)
piece(behind, "filing_cabinet", 124, FLOOR + 1, 1, 2)
piece(behind, "plant", 128, FLOOR + 1, 1, 2)
put(behind, 151, FLOOR + 5, "wall_clock")
piece(behind, "couch", 171, FLOOR, 3, 1)
piece(behind, "water_cooler", 179, FLOOR + 1, 1, 2)
piece(behind, "notice_board", 181, FLOOR + 3, 2, 1)
piece(behind, "bookshelf", 184, FLOOR + 1, 2, 2)
piece(far, "desk", 216, FLOOR + 1, 3, 2)
piece(far, "chair", 219, FLOOR + 1, 1, 2)
piece(behind, "bookshelf", 228, FLOOR + 1, 2, 2)
piece(behind, "poster_wash_hands", 233, FLOOR + 4, 1, 2)
put(behind, 240, FLOOR + 5, "sign_exit")
piece(behind, "plant", 242, FLOOR + 1, 1, 2)
put(behind, 246, FLOOR, "bin")
put(behind, 252, FLOOR + 4, "sign_exit")
piece(behind, "elevator", 260, FLOOR + 2, 2, 3)
piece(behind, "plant", 266, FLOOR + 1, 1, 2)
for x in (5, 21, 75, 119, 171, 219, 259):  # sun through the windows
    piece(behind, "sun_patch", x, FLOOR + 2, 3, 3)

# The west niche's and the store room's false fronts: the player walks in behind them.
for x in range(1, 3):
    for y in range(FLOOR, 6):
        put(front, x, y, "wall_fill" if y > FLOOR else "wall_fill_2")
for x in range(67, 72):
    for y in range(FLOOR, 6):
        put(front, x, y, "floor_fill" if y > FLOOR else "floor_fill_3")

# Props the player passes behind.
piece(front, "reception_counter", 25, FLOOR + 1, 4, 2)  # the counter's face over its block
piece(front, "front_plant", 14, FLOOR + 1, 1, 2)
piece(front, "front_couch", 54, FLOOR, 3, 1)
piece(front, "front_filing_cabinet", 116, FLOOR + 1, 1, 2)
piece(front, "front_plant", 168, FLOOR + 1, 1, 2)
piece(front, "front_couch", 224, FLOOR, 3, 1)
piece(front, "front_plant", 255, FLOOR + 1, 1, 2)


# ---------------------------------------------------------------- objects
objects = []


def prop(name, ptype, value):
    return {"name": name, "type": ptype, "value": value}


def obj(otype, x, y, name="", props=None, hidden=False):
    """A point object at world (x, y)."""
    o = {"id": len(objects) + 1, "name": name, "type": otype, "rotation": 0, "visible": not hidden,
         "x": round(x * 16, 2), "y": round((H - y) * 16, 2), "width": 0, "height": 0, "point": True}
    if props:
        o["properties"] = props
    objects.append(o)
    return o["id"]


def rect(otype, x0, y0, x1, y1, name="", props=None):
    """A rectangle object over world x0..x1, y0..y1."""
    o = {"id": len(objects) + 1, "name": name, "type": otype, "rotation": 0, "visible": True,
         "x": x0 * 16, "y": (H - y1) * 16, "width": (x1 - x0) * 16, "height": (y1 - y0) * 16}
    if props:
        o["properties"] = props
    objects.append(o)
    return o["id"]


vaccine_count = [0]


def vaccine(x, y, name=None, props=None):
    vaccine_count[0] += 1
    return obj("L1_Vaccine", x, y, name or f"Vaccine_{vaccine_count[0]}", props)


def germ(x, name, speed=-1.5, attack=None, ground=FLOOR):
    props = [prop("moveSpeed", "float", speed)]
    if attack is not None:
        props.append(prop("attackValue", "int", attack))
    return obj("Enemy_Germ", x, ground + 0.5, name, props)


def destructible(x, y_bottom, name):
    # The wall's box is 1 x 2 about its centre.
    return obj("Destructible_Wall", x, y_bottom + 1, name)


def waking_germ(x, trigger_x, name, speed, attack=None, ground=FLOOR):
    """A germ that walks in from off the view once the player passes trigger_x."""
    g = germ(x, name, speed, attack, ground)
    obj("Trigger_Zone", trigger_x, FLOOR, f"{name}_Trigger", [prop("Trigger_Zone_Enable.objectToEnable", "object", g)])
    return g



rect("Bounds", 0, 0, W, H, "Bounds")
obj("Player", 4.5, FLOOR)

# Beat 1
obj("L1_Sign_Move", 7.5, FLOOR, "Sign_Move")
# The reception's security monitor (on the screen, in the scene) and its camera come on: the
# press hall ahead. Until then the camera is off, or it would draw over the view.
for target in ("Gameplay_GUI/Security_Monitor", "Security_Camera"):
    obj("Trigger_Zone", 23.5, FLOOR, "Monitor_Trigger" if "GUI" in target else "Monitor_Camera_Trigger",
        [prop("Trigger_Zone_Enable.objectToEnable", "string", target)])
for x in (10.5, 12.5):
    vaccine(x, FLOOR + 0.8)
vaccine(17.5, FLOOR + 2.3)  # over the dip
vaccine(27.5, 6.8)  # on the counter
vaccine(31.5, 16.6, "Vaccine_Above")  # hidden above the view, up the shelves
vaccine(21.5, 18.8, "Vaccine_Ledge")  # off the route
destructible(3.5, FLOOR, "Wall_Niche")  # off the route, beside the start: the axe comes later
# A fixed phase: the playthrough replays the levels in a row on one random sequence, and a draw
# more here would change what the later levels' routes meet.
vaccine(1.5, FLOOR + 0.8, "Vaccine_Niche",
        [prop("randomizeStart", "bool", False), prop("Add_Sine_Movement.offset", "float", 1.7)])
obj("L1_Axe", 42, FLOOR + 0.8, "Axe_Pickup")
obj("L1_Sign_Axe", 39.5, FLOOR, "Sign_Axe")
destructible(44.5, FLOOR, "Wall_Doorway")

# Beat 2
vaccine(51.5, FLOOR + 0.8)
vaccine(57.5, FLOOR + 3.5)  # on the stomp's bounce
germ(61.5, "Germ_Stomp")
destructible(72.5, FLOOR, "Wall_Store_Room")
vaccine(68.5, FLOOR + 0.8, "Vaccine_Store_1")  # behind the wall
vaccine(70.5, FLOOR + 0.8, "Vaccine_Store_2")
for x0 in (81, 87, 93):  # a trail over the desks
    vaccine(x0 + 1.5, 5.8)
waking_germ(102.5, 80.5, "Germ_Desks", -1.5)  # walks the floor under the desks
obj("Crusher", 107, FLOOR, "Crusher_Press")
for target in ("Gameplay_GUI/Security_Monitor", "Security_Camera"):  # past the press, the feed goes off
    obj("Trigger_Zone", 114.5, FLOOR, "Monitor_Off_Trigger" if "GUI" in target else "Monitor_Camera_Off_Trigger",
        [prop("Trigger_Zone_Enable.objectToDisable", "string", target)])
vaccine(111.5, FLOOR + 0.8)  # past the crusher
vaccine(115.5, FLOOR + 0.8)



waking_germ(128.5, 116.5, "Germ_Ambush", -2.0, 50)  # a big one: the first real hurt
obj("L1_Sign_Refill", 121.5, FLOOR, "Sign_Refill")

# Beat 3
destructible(137.5, FLOOR, "Wall_Bridge")
rect("Kill_Zone", 132, 0, 144, 1, "Pit_Kill_Bridge")
for x in (147.5, 149.5):
    vaccine(x, FLOOR + 2.5)
rect("Kill_Zone", 146, 0, 151, 1, "Pit_Kill_Open")
vaccine(157.5, FLOOR + 2.5)  # over the jump onto the island
destructible(161.5, FLOOR, "Wall_Island")
vaccine(163.5, FLOOR + 0.8)  # behind it, under the column
rect("Kill_Zone", 156, 0, 159, 1, "Pit_Kill_Shaft_1")
rect("Kill_Zone", 165, 0, 167, 1, "Pit_Kill_Shaft_2")
obj("L1_Health", 173.5, FLOOR + 0.8, "Health_Pickup")
vaccine(180.5, FLOOR + 0.8)

# Beat 4
vaccine(191, 6.8)
waking_germ(201.5, 190.5, "Germ_Landing", -1.2, ground=8)
vaccine(206, 6.8)
vaccine(212.5, 9.0)
rect("Kill_Zone", 211, 0, 215, 1, "Pit_Kill_Last")
destructible(216.5, FLOOR, "Wall_Office")
obj("Crusher", 222, FLOOR, "Crusher_Copy_Room")  # the press again, now on the way out
vaccine(228.5, FLOOR + 0.8)  # clear of the couch in front
gate = obj("L1_Gate", 236.5, FLOOR + 2, "Security_Gate")
obj("L1_Keycard", 231.5, 7.8, "Keycard", [prop("Collectable_Event.invisibleWallToDelete", "object", gate)])
obj("Door", 250.5, FLOOR, "Door_1")
obj("Trigger_Zone", 244.5, FLOOR, "Door_1_Trigger",
    [prop("Trigger_Zone_Enable.behaviourToEnable", "string", "Door_1")])
for x in (247.5, 254.5, 258.5):  # a trail through the door to the goal
    vaccine(x, FLOOR + 0.8)
obj("Goal", 262.5, FLOOR, "Goal",
    [prop("Win_On_Collision.levelCompleteTransitionObject", "string", "Level_Complete")])

# ---------------------------------------------------------------- the map


def tile_layer(lid, name, data, props=None):
    layer = {"type": "tilelayer", "id": lid, "name": name, "width": W, "height": H, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": data}
    if props:
        layer["properties"] = props
    return layer


def image_layer(lid, name, image, parallax):
    return {"type": "imagelayer", "id": lid, "name": name, "image": f"../backgrounds/{image}",
            "offsetx": 0, "offsety": H * 16 - 360 - 16 * 2, "parallaxx": parallax, "parallaxy": 1,
            "repeatx": True, "repeaty": False, "opacity": 1, "visible": True, "x": 0, "y": 0,
            "properties": [prop("sortingOrder", "int", -100 + int(parallax * 10))]}


layers = [
    image_layer(1, "Backdrop_Far", "Lab_Reception_far.png", 0.2),
    image_layer(2, "Backdrop_Mid", "Lab_Reception_mid.png", 0.45),
    image_layer(3, "Backdrop_Near", "Lab_Reception_near.png", 0.7),
    tile_layer(4, "Back_Wall", backwall, [prop("sortingOrder", "int", -50)]),
    dict(tile_layer(10, "Pit_Shade", pit_shade, [prop("sortingOrder", "int", -50)]), tintcolor="#ff3a4048"),
    dict(tile_layer(11, "Decoration_Far", far, [prop("sortingOrder", "int", -20)]), tintcolor="#ff7a8296"),
    tile_layer(5, "Decoration_Behind", behind, [prop("sortingOrder", "int", -10)]),
    tile_layer(6, "Ground", ground),
    dict(tile_layer(9, "Desk_Tops", desks, [prop("physicsLayer", "string", "Ground")]), visible=False),
    {"type": "objectgroup", "id": 7, "name": "Objects", "draworder": "topdown", "objects": objects,
     "opacity": 1, "visible": True, "x": 0, "y": 0},
    tile_layer(8, "Decoration_Front", front, [prop("sortingOrder", "int", 15)]),
]

tmj = {
    "type": "map", "version": "1.8", "tiledversion": "1.8.2", "orientation": "orthogonal",
    "renderorder": "right-down", "infinite": False, "width": W, "height": H, "tilewidth": 16,
    "tileheight": 16, "compressionlevel": -1, "nextlayerid": len(layers) + 1,
    "nextobjectid": len(objects) + 1, "tilesets": [{"firstgid": 1, "source": "../tilesets/Lab_Reception.tsj"}],
    "layers": layers,
}

# Tiled's own layout: one line per tile row, so a diff shows where the map changed.
text = json.dumps(tmj, indent=1)
for layer in layers:
    if layer["type"] == "tilelayer":
        rows = ",\n".join(",".join(str(v) for v in layer["data"][r * W:(r + 1) * W]) for r in range(H))
        text = text.replace(json.dumps(layer["data"], indent=1).replace("\n", "\n   "), "[\n" + rows + "\n   ]", 1)
with open(OUT, "w") as f:
    f.write(text + "\n")
print(f"wrote {os.path.relpath(OUT, ROOT)}: {W} x {H} tiles, {len(objects)} objects, "
      f"{vaccine_count[0]} vaccines")
