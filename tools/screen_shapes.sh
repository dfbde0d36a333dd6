#!/usr/bin/env bash
# Plays the headless tour of tools/play.sh at the screen sizes children's tablets and phones
# have, and leaves its pictures in build/shapes/WIDTHxHEIGHT/ to be looked at.
#   tools/screen_shapes.sh [BINARY]    default: build/default/chalkboard
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/default/chalkboard}
out=build/shapes
for size in 1024x768 1280x720 1920x1080 2560x1600 2400x1080; do
  rm -rf "$out/$size" && mkdir -p "$out/$size"
  "$bin" --headless --size "$size" --script tools/tour.txt --screenshots "$out/$size" \
    --data-dir "$out/$size/data" --network off --seed 1 > "$out/$size/output.txt" 2>&1 ||
    { echo "the tour failed at $size: see $out/$size/output.txt" >&2; exit 1; }
  echo "$size: $(ls "$out/$size"/*.png | wc -l) pictures in $out/$size"
done
