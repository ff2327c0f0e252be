#!/usr/bin/env python3
"""The interface pieces every level's Gameplay_GUI shares, kept in step across the scenes: the
message line under the health bar (the refill's "HEALTH REFILLED") clears itself a few seconds
after it is shown, on a dark plate that shows with it; the countdown sits in white on a dark plate like the vaccine counter's, which
reads over the pale office walls and the dark basement alike. Safe to re-run; the level scripts
keep what it writes."""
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


def timer_plate():
    """Drawn before the countdown, so behind it: the vaccine counter's panel, centred on the digits."""
    return {"name": "Timer_Plate", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                      "anchoredPosition": [0, -3], "sizeDelta": [40, 16]}},
        {"type": "Image", "fields": {"sprite": "hud/panel_counter", "raycastTarget": False}}]}


def dialogue_plate():
    """Behind the message line under the health bar ("HEALTH REFILLED"); its Timed_Message shows it
    only while there is a message."""
    return {"name": "Dialogue_Plate", "components": [
        {"type": "UiRect", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                      "anchoredPosition": [3, -17], "sizeDelta": [104, 14]}},
        {"type": "Image", "fields": {"sprite": "hud/panel_counter", "raycastTarget": False}}]}


def plate_under_key_label(button):
    """The refill's key, beside the heart, in white on the same plate as the countdown."""
    kids = [c for c in button.get("children", []) if c.get("name") != "Key_Plate"]
    for kid in kids:
        if kid.get("name") != "Key_Label":
            continue
        for c in kid["components"]:
            if c["type"] == "UiRect":
                c["fields"].update({"anchoredPosition": [2, 0], "sizeDelta": [36, 8]})
            if c["type"] == "Text":
                c["fields"].update({"horizontalAlignment": "center", "color": [1, 1, 1, 0.9]})
        kids.insert(kids.index(kid), {"name": "Key_Plate", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 0.5],
                                          "anchoredPosition": [2, 0], "sizeDelta": [36, 14]}},
            {"type": "Image", "fields": {"sprite": "hud/panel_counter", "raycastTarget": False}}]})
        break
    button["children"] = kids


def update(path):
    scene = json.load(open(path))
    changed = False
    for o in scene["objects"]:
        if o.get("name") != "Gameplay_GUI":
            continue
        children = o.get("children", [])
        for child in children:
            if child.get("name") == "Dialogue":
                ensure(child, "Timed_Message", {"showSeconds": 3, "fadeSeconds": 0.5,
                                                "plate": "Gameplay_GUI/Dialogue_Plate"})
                changed = True
            if child.get("name") == "Health_Refill_Button":
                plate_under_key_label(child)
                changed = True
        names = [c.get("name") for c in children]
        if "Dialogue" in names:
            if "Dialogue_Plate" in names:
                children.pop(names.index("Dialogue_Plate"))
                names.remove("Dialogue_Plate")
            children.insert(names.index("Dialogue"), dialogue_plate())
            names = [c.get("name") for c in children]
        if "Timer" in names:
            timer = children[names.index("Timer")]
            for c in timer["components"]:
                if c["type"] == "Text":
                    c["fields"]["color"] = [1, 1, 1, 1]
            if "Timer_Plate" in names:
                children.pop(names.index("Timer_Plate"))
                names.remove("Timer_Plate")
            children.insert(names.index("Timer"), timer_plate())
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
