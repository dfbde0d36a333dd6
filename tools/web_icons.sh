#!/usr/bin/env bash
# Draws the web page's home-screen icons (web/icons/icon-SIZE.png) with the desktop game from
# the game's own art: the menu's smiling sun over a chalkboard (web/icons/art, a scene played
# beside the game's content but kept out of it). Run it after changing that scene, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/default/chalkboard ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "${CHALKBOARD_JOBS:-4}" --target chalkboard
fi
data=$(mktemp -d)
content=$(mktemp -d)
trap 'rm -rf "$data" "$content"' EXIT
# The game's content with the icon's scene beside its own.
cp -rs "$PWD/assets/." "$content/"
cp web/icons/art/scenes/*.json "$content/scenes/"
for size in 192 512; do
  CHALKBOARD_ASSETS=$content build/default/chalkboard --headless --scene "App Icon" \
    --frames 3 --fixed-dt 0.0166667 --network off --data-dir "$data" --size "${size}x${size}" \
    --screenshot "web/icons/icon-$size.png"
  echo "web/icons/icon-$size.png"
done
