#!/usr/bin/env bash
# Installs what is missing, builds, and plays: in a window where a display exists, otherwise a
# headless run that says where its screenshots went. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only the game: its tests and benchmarks come with tools/test.sh.
bash tools/install.sh --play
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc 2>/dev/null || echo 2)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/play/chalkboard "$@"
fi
# No display: a headless tour of the game that leaves its pictures behind.
shots=${CHALKBOARD_SHOTS:-$PWD/build/tour}
rm -rf "$shots/data" && mkdir -p "$shots"
# Without a network (no advert placeholders, no rating question), so every run shows the same.
build/play/chalkboard --headless --script tools/tour.txt --screenshots "$shots" \
  --data-dir "$shots/data" --network off "$@"
echo "No display here: the headless tour's screenshots are in $shots"
