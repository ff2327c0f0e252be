#!/bin/sh
# Renders the whole of Lab 3 with the game itself (templates, tiles, backdrops and all) into
# docs/levels/Lab_Level_3.png: four headless screenshots of a fixed camera that sees the map's full
# height, side by side. Needs build/default/booster and ImageMagick. Run from the repository root.
set -e
out=docs/levels/Lab_Level_3.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r assets "$tmp/assets"
width=$(python3 -c 'import json; print(json.load(open("assets/maps/Lab_Level_3.tmj"))["width"])')
shots=$(( (width * 10 + 603) / 604 ))
parts=""
i=0
while [ "$i" -lt "$shots" ]; do
    python3 - "$tmp/assets/scenes/Lab_Level_3.json" "$i" <<'EOF'
import json, sys
path, i = sys.argv[1], int(sys.argv[2])
scene = json.load(open("assets/scenes/Lab_Level_3.json"))
keep = []
for o in scene["objects"]:
    if o.get("name") == "GUI_Camera":
        # 17 units either side of the middle: the map's 34 rows; 16:9 makes a view 60.4 wide.
        o["position"] = [30.2 + 60.4 * i, 17, -10]
        o["components"] = [{"type": "Camera", "fields": {"orthographicSize": 17,
                                                          "backgroundColor": [0.73, 0.86, 0.95, 1]}}]
    if o.get("name") in ("CM_Camera", "Gameplay_GUI") or o.get("template") in ("Fade_Overlay", "Pause_Menu"):
        continue
    keep.append(o)
scene["objects"] = keep
json.dump(scene, open(path, "w"))
EOF
    build/default/booster --headless --assets "$tmp/assets" --scene Lab_Level_3 --frames 30 --dt 0.02 \
        --data-dir "$tmp/data" --screenshot "$tmp/part$i.png" -q
    parts="$parts $tmp/part$i.png"
    i=$((i + 1))
done
# shellcheck disable=SC2086
convert $parts +append -crop "$((1920 * width * 10 / 604))x1080+0+0" +repage -resize 50% "$out"
echo "wrote $out"
