#!/usr/bin/env python3
"""The interface pieces every level's Gameplay_GUI shares, kept in step across the scenes: the
message line under the health bar (the refill's "HEALTH REFILLED") clears itself a few seconds
after it is shown. Safe to re-run; the level scripts keep what it writes."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def ensure(o, type_, fields):
    """Sets a component's fields on a scene object, adding the component when it has none."""
    for c in o.setdefault("components", []):
        if c["type"] == type_:
            c["fields"] = fields
            return
    o["components"].append({"type": type_, "fields": fields})


def update(path):
    scene = json.load(open(path))
    changed = False
    for o in scene["objects"]:
        if o.get("name") != "Gameplay_GUI":
            continue
        for child in o.get("children", []):
            if child.get("name") == "Dialogue":
                ensure(child, "Timed_Message", {"showSeconds": 3, "fadeSeconds": 0.5})
                changed = True
    if changed:
        with open(path, "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")
    return changed


if __name__ == "__main__":
    scenes = sys.argv[1:] or sorted(
        os.path.join(ROOT, "assets/scenes", n) for n in os.listdir(os.path.join(ROOT, "assets/scenes"))
        if n.endswith(".json") and n != "build.json")
    for s in scenes:
        if update(s):
            print("updated", os.path.relpath(s, ROOT))
