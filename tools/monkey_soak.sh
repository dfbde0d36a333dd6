#!/usr/bin/env bash
# Soaks every scene with the monkey: seeds 1, 2, ... from each scene until SECONDS of game time
# have been played from it, several scenes side by side. In the locations the monkey also
# leaves and comes back (--leave-and-return) and checks the room it finds. Prints one line per
# scene: game time, seeds, the share of the frames spent inside the scene, the mini-games it
# offers that no run opened, then crashes, sanitizer reports, soft-locks and other findings (a
# room found broken on return, a way out that did nothing). The output and replay of every
# failing run stay in OUT/<scene>-<seed>/. Exits non-zero when a location falls short: less
# than 80 % of its frames inside it, a mini-game never opened, or any failure.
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
  local scene=$1 name played=0 inside=0 seed=0 crashes=0 reports=0 locks=0 findings=0 leave=""
  name=$(echo "$scene" | tr -c 'A-Za-z0-9\n' '_')
  case "$scene" in
    "3. Classroom Scene" | "4. LockerRoom Scene" | "5. Laboratory Scene" | "6. Playground Scene")
      leave=--leave-and-return ;;
  esac
  : > "$out/$name.opened"
  : > "$out/$name.offered"
  while awk -v p="$played" -v s="$seconds" 'BEGIN { exit !(p < s) }'; do
    seed=$((seed + 1))
    local dir="$out/$name-$seed"
    rm -rf "$dir" && mkdir -p "$dir"
    local left
    left=$(awk -v p="$played" -v s="$seconds" 'BEGIN { l = s - p; print (l > 600 ? 600 : l) }')
    "$bin" --headless --monkey "$left" $leave --seed "$seed" --fixed-dt 0.0166667 \
      --network off --data-dir "$dir" --scene "$scene" > "$dir/output.txt" 2>&1
    local rc=$? got share
    got=$(grep -oE '(played|after) [0-9.]+ s' "$dir/output.txt" | grep -oE '[0-9.]+' | tail -1)
    share=$(awk -v s="  $scene: " 'index($0, s) == 1 { print $(NF - 1); exit }' "$dir/output.txt")
    played=$(awk -v p="$played" -v g="${got:-0}" 'BEGIN { print p + g }')
    inside=$(awk -v i="$inside" -v g="${got:-0}" -v s="${share:-0}" 'BEGIN { print i + g * s / 100 }')
    # The mini-games opened in this run, and the ones it was offered and never opened.
    awk '/^monkey: opened inside/ { on = 1; next } /^monkey:/ { on = 0 }
         on { sub(/^  /, ""); sub(/:.*/, ""); print }' "$dir/output.txt" >> "$out/$name.opened"
    grep -h '^monkey: mini-games never opened:' "$dir/output.txt" | cut -d: -f3 | tr ' ' '\n' |
      grep -v -e '^$' -e '^none$' >> "$out/$name.offered"
    if grep -qE 'AddressSanitizer|LeakSanitizer|runtime error' "$dir/output.txt"; then
      reports=$((reports + 1))
    elif grep -q 'the child is stuck\|stayed held' "$dir/output.txt"; then
      locks=$((locks + 1))
    elif grep -q '^monkey: seed .*, after ' "$dir/output.txt"; then
      findings=$((findings + 1))
    elif [ "$rc" -ne 0 ]; then
      crashes=$((crashes + 1))
    else
      rm -rf "$dir"
    fi
    # A run that can't get going would loop for ever.
    [ "${got:-0}" = "0" ] && [ "$seed" -gt 50 ] && break
  done
  local never
  never=$(sort -u "$out/$name.offered" | comm -23 - <(sort -u "$out/$name.opened") | tr '\n' ' ')
  local percent
  percent=$(awk -v i="$inside" -v p="$played" 'BEGIN { printf "%.1f", (p > 0 ? 100 * i / p : 0) }')
  local verdict=ok
  if [ -n "$leave" ]; then
    awk -v s="$percent" 'BEGIN { exit !(s < 80) }' && verdict=short
    [ -n "$never" ] && verdict=short
  fi
  [ $((crashes + reports + locks + findings)) -gt 0 ] && verdict=failed
  printf '%s | %.0f s | %d | %s %% | %s | %d | %d | %d | %d | %s\n' "$scene" "$played" "$seed" \
    "$percent" "${never:-none}" "$crashes" "$reports" "$locks" "$findings" "$verdict"
}
export -f soak_scene
export bin seconds out

echo "scene | game time | seeds | inside | never opened | crashes | sanitizer reports |" \
  "soft-locks | findings | verdict"
"$bin" --list-scenes | xargs -d '\n' -P "$jobs" -I{} bash -c 'soak_scene "$1"' _ {} |
  tee "$out/summary.txt"
! grep -qE '\| (short|failed)$' "$out/summary.txt"
