#!/usr/bin/env bash
# Installs the Debian packages Booster builds against, skipping those already present.
# Safe to run again and again. Usage: scripts/setup.sh [more packages...]
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libbox2d-dev libsdl2-dev libopenal-dev libstb-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  tiled
  libvorbis-dev
  libspng-dev
  clang-16
  libclang-rt-16-dev
)
# Further packages a caller needs (the packaging check's tools, say).
packages+=("$@")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
