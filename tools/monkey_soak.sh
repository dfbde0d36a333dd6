#!/usr/bin/env bash
# Soaks every scene with the monkey: seeds 1, 2, ... from each scene until SECONDS of game time
# have been played from it, several scenes side by side. Prints one line per scene: game time,
# seeds, crashes, sanitizer reports and soft-locks; the output and replay of every failing run
# stay in OUT/<scene>-<seed>/.
#   tools/monkey_soak.sh [BINARY] [SECONDS] [JOBS] [OUT]
#   defaults: build/sanitize/chalkboard, 1800 seconds per scene, 4 scenes at a time, build/soak
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/sanitize/chalkboard}
seconds=${2:-1800}
jobs=${3:-4}
out=${4:-build/soak}
mkdir -p "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

soak_scene() {
  local scene=$1 name played=0 seed=0 crashes=0 reports=0 locks=0
  name=$(echo "$scene" | tr -c 'A-Za-z0-9\n' '_')
  while awk -v p="$played" -v s="$seconds" 'BEGIN { exit !(p < s) }'; do
    seed=$((seed + 1))
    local dir="$out/$name-$seed"
    rm -rf "$dir" && mkdir -p "$dir"
    local left
    left=$(awk -v p="$played" -v s="$seconds" 'BEGIN { l = s - p; print (l > 600 ? 600 : l) }')
    "$bin" --headless --monkey "$left" --seed "$seed" --fixed-dt 0.0166667 --network off \
      --data-dir "$dir" --scene "$scene" > "$dir/output.txt" 2>&1
    local rc=$? got
    got=$(grep -oE '(played|after) [0-9.]+ s' "$dir/output.txt" | grep -oE '[0-9.]+' | tail -1)
    played=$(awk -v p="$played" -v g="${got:-0}" 'BEGIN { print p + g }')
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$dir/output.txt"; then
      reports=$((reports + 1))
    elif grep -q 'the child is stuck\|stayed held' "$dir/output.txt"; then
      locks=$((locks + 1))
    elif [ "$rc" -ne 0 ]; then
      crashes=$((crashes + 1))
    else
      rm -rf "$dir"
    fi
    # A run that can't get going would loop for ever.
    [ "${got:-0}" = "0" ] && [ "$seed" -gt 50 ] && break
  done
  printf '%s | %.0f s | %d | %d | %d | %d\n' "$scene" "$played" "$seed" "$crashes" "$reports" "$locks"
}
export -f soak_scene
export bin seconds out

echo "scene | game time | seeds | crashes | sanitizer reports | soft-locks"
"$bin" --list-scenes | xargs -d '\n' -P "$jobs" -I{} bash -c 'soak_scene "$1"' _ {}
