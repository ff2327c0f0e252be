#!/usr/bin/env bash
# What a packager does: installs into a staging folder in Debian's games layout, moves the build and
# source trees out of reach, plays Lab_Level_1 headless with the installed program from a moved
# prefix, validates the desktop files and builds the .deb for lintian.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
./scripts/setup.sh desktop-file-utils appstream lintian dpkg-dev
cmake --preset package >/dev/null
cmake --build --preset package -j "$(nproc)"

work=$(mktemp -d)
stage="$work/stage"
DESTDIR="$stage" cmake --install build/package >/dev/null
desktop-file-validate "$stage"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.xml

# The installed program must not lean on anything in the trees it came from.
cp -a "$stage/usr" "$work/moved"
mv build/package "$work/build-away"
mv assets "$work/assets-away"
restore() {
  mv "$work/build-away" "$top/build/package"
  mv "$work/assets-away" "$top/assets"
}
trap 'restore; rm -rf "$work"' EXIT
"$work/moved/games/booster" --headless --scene Lab_Level_1 --frames 9000 --dt 0.02 \
  --input "$work/moved/share/games/booster/assets/input/playthrough/Lab_Level_1.txt" \
  --data-dir "$work/data" --dump-store -q >"$work/store.txt"
grep -q '^Score=[1-9]' "$work/store.txt" || { echo "package-check: Lab_Level_1 was not finished"; cat "$work/store.txt"; exit 1; }
restore
trap 'rm -rf "$work"' EXIT

(cd build/package && rm -f ./*.deb && cpack -G DEB >/dev/null)
# lintian's errors fail the check; its warnings are listed.
lintian --fail-on error build/package/*.deb
echo "package-check: staged install played Lab_Level_1; desktop files valid; lintian clean of errors"
