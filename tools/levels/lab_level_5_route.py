#!/usr/bin/env python3
"""Writes assets/input/playthrough/Lab_Level_5.txt, the committed route through Lab 5.

The hall is planned here as moves (walk, wait, jump) at 0.02 s frames, so that a changed wait
shifts everything after it; the boss fight follows as the frames it was tuned with, counted from
the moment the player stands at the chambers' door. Every hazard of the hall runs on the clock
from the level's first frame (the fireballs and the crushers), so the waits below are what times
the crossings. Run it again after editing: python3 tools/levels/lab_level_5_route.py
"""
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "input", "playthrough", "Lab_Level_5.txt")

lines = []
f = 1  # the next frame
x = 4.0  # where the player should be (walking covers 0.1 a frame)


def note(text):
    lines.append("# " + text)


def walk(n, right=True):
    global f, x
    lines.append("%d-%d: hold key %s" % (f, f + n - 1, "rightArrow" if right else "leftArrow"))
    f += n
    x += 0.1 * n if right else -0.1 * n


def wait(n):
    global f
    f += n


def until(frame):
    global f
    assert frame >= f, "waiting for frame %d, already at %d" % (frame, f)
    f = frame


def jump(right=65, hold=40, air=82):
    """Jumps (a long press goes highest), moving right for `right` frames of the flight."""
    global f, x
    lines.append("%d-%d: hold key space" % (f, f + hold - 1))
    if right:
        lines.append("%d-%d: hold key rightArrow" % (f, f + right - 1))
    x += 0.1 * right
    f += air


def swing():
    global f
    lines.append("%d-%d: hold key alt" % (f, f + 1))
    f += 10


# --- Beat 1: the grate over the first pool, then the first pit -------------------------------
note("Lab 5: the furnace hall. Watch the grate's fireball while the level's name shows, past the")
note("sign, cross the grate while its fireball is overhead.")
walk(20)
until(141)
walk(180)  # over the grate while its fireball is overhead, on to the first pit
note("The first pit, jumped while its fireball is down.")
until(396)
jump(right=81)
# --- Beat 2: two pits with a pillar between, then the crushers ---------------------------------
note("Two pits: onto the pillar, wait there for the second column to drop, over.")
walk(12)
jump(right=55)
until(655)
jump(right=81)
note("The health; the first crusher over solid floor: under it while it is up.")
walk(49)
until(856)
walk(98)
note("Between the second and the third, out of step: wait for the third to rise.")
walk(10)
until(1136)
walk(47)
# --- Beat 3: crushers and fireballs together --------------------------------------------------
note("Cooldown, then the lava pit before the crusher on the pillar: onto the pillar.")
walk(122)
until(1406)
jump(right=50)
note("Under the pillar's crusher while it is up, and over the next pit as its column drops.")
until(1546)
walk(40)
jump(right=70)
note("The floor crusher with the lava right behind it: under, and jump at once.")
until(1838)
walk(48)
jump(right=81)
# --- Cooldown before the core: health, the axe, over the block --------------------------------
note("Health and the axe, up the step and over the block, to the chambers' door.")
walk(17)
jump(right=22)
jump(right=55)
walk(40)
wait(10)

# --- Beat 4: the boss's chambers --------------------------------------------------------------
note("The shelf: cut its brackets and the barrel drops (a step to the ledge's vaccine, left).")
walk(60)
wait(1)
swing()
note("Back a step and over the fallen barrel, through the boss's wake.")
until(2355)
walk(10, right=False)
until(2370)
jump(right=81, air=100)
note("Up onto the first ledge as it drops in.")
jump(right=42, air=50)
note("It slams. Once it has landed, over its head to the far ledge, and down beside it.")
until(2590)
walk(13)
jump(right=81)
walk(28)  # off the far ledge, short of the barricade (standing on it would break it)
until(2790)
jump(right=0)  # for the vaccine above, down again before it chooses
note("Level with it and near: it charges and rolls. Over the barricade before it comes.")
until(3000)
jump(right=45)  # lands within its reach on the far side
note("It smashes the barricade and stands; the same bait, then up onto the ledge as it rolls.")
walk(10)
until(3100)
jump(right=0)  # while it is against the barricade; down again before it chooses
until(3320)
walk(15)
jump(right=30, air=40)
note("Along the ledge as it rolls beneath, and over it and the second barricade: bait once more.")
walk(30)
until(3405)
jump(right=75, air=100)
note("It charges and rolls: straight up as it comes, onto the step, and it thunders into the wall.")
until(3645)
jump(right=0, air=85)
note("Up the step and the catwalk to the shelf over it, and cut the shelf: the barrel falls on it.")
jump(right=20, air=60)
jump(right=45, air=75)
walk(45)
swing()
note("It trembles, sinks and bursts. Back along the catwalk for the vaccines over it meanwhile;")
note("the barrier is gone, the door opens, the helicopter waits.")
until(3935)
for _ in range(3):
    walk(15, right=False)
    jump(right=0)
until(4240)
walk(230)  # slowed by the slow motion at first; the goal stops the player
note("Aboard the helicopter: it lifts off, and the level-complete screen follows; continue.")
wait(300)
lines.append("%d: hold key enter" % f)

for_script = "\n".join(lines) + "\n"
if __name__ == "__main__":
    with open(OUT, "w") as out:
        out.write(for_script)
    print("wrote", os.path.relpath(OUT, ROOT), "- the player ends near x %.1f at frame %d" % (x, f))
