#!/usr/bin/env bash
# Faults while the game writes its files.
# 1. Kills: the monkey plays in each location in turn, on one data folder that carries on from
#    run to run as a child's device would, and each run ends by one of
#      - SIGKILL at a random moment of play (leaving a room saves it, every changed frame writes
#        the store);
#      - SIGTERM soon after the room has started, which closes the game the normal way: the room
#        and the store are saved and the run exits 0 having said so;
#      - SIGTERM, then SIGKILL a few milliseconds later: inside or just after that close's save.
#    After every kill the files themselves are checked: every save file reads back whole
#    (--dump-save), the store has its header and whole lines, and no task, finished location or
#    unlock it held is lost. Temporaries of interrupted writes are left where they are: the next
#    start must clear every one of them and say so in its log, and must find neither the store
#    nor the room's save damaged (a torn file would be set aside there).
#    Moments are measured in multiples of the time the run took to start its room, so that a
#    slower build (the sanitizer's) is killed at the same points of play.
# 2. A full disk: the data folder is a tiny tmpfs filled to the brim (needs root; skipped
#    otherwise): every write fails, the earlier store file stays as it was, the game plays on, and
#    the run ends with status 1 naming what was not saved.
#   tools/kill_during_save.sh [BINARY] [KILLS] [SEED]    defaults: build/default/chalkboard, 300, 1
set -uo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
bin=${1:-build/default/chalkboard}
kills=${2:-300}
RANDOM=${3:-1}
work=$(mktemp -d)
trap 'umount "$work/tiny" 2>/dev/null; rm -rf "$work"' EXIT
scenes=("3. Classroom Scene" "4. LockerRoom Scene" "5. Laboratory Scene" "6. Playground Scene")
dir=$work/kill
mkdir -p "$dir"
failures=0

fail() {
  echo "kill $i (${scene:-}): $*" >&2
  failures=$((failures + 1))
}

# Waits `$1` microseconds without starting a process (which would itself take about as long as
# a save): a read that times out on a pipe nobody writes to.
mkfifo "$work/never"
exec 9<> "$work/never"
pause() {
  local t
  printf -v t '%d.%06d' $(($1 / 1000000)) $(($1 % 1000000))
  read -r -t "$t" -u 9
}
now_ms() { date +%s%3N; }
temporaries() { find "$dir" -maxdepth 1 -name '*.tmp-*' | sort; }

# The values that only ever grow: tasks, finished locations, hint indicators and locker stains
# done, the newest unlocked level. "<key>\t<value>" lines, from the store file as it is on disk.
progress() {
  [ -e "$dir/progress.store" ] || return 0
  awk -F'\t' 'NR > 1 && NF == 3 && ($2 ~ /(Task|Indicator| Activity Complete)$/ || $2 == "CurrentLevel") {
    print $2 "\t" $1 }' "$dir/progress.store" | sort
}

# The files as the kill left them: each save whole, the store's lines whole, no progress lost.
check_files() {
  local save store=$dir/progress.store
  # A save file not written since the last check was read whole then.
  while read -r save; do
    "$bin" --dump-save "$save" > "$work/dump" 2>&1 || fail "torn save file: $(head -1 "$work/dump")"
  done < <(find "$dir" -maxdepth 1 -name '*.dat' -newer "$work/checked")
  touch "$work/checked"
  if [ -e "$store" ]; then
    [ "$(head -1 "$store")" = "chalkboard-store 1" ] || fail "the store's header is damaged"
    awk -F'\t' 'NR > 1 && NF != 3 { bad = 1 } END { exit bad }' "$store" ||
      fail "the store has a torn line"
  fi
  progress > "$work/progress.now"
  # Every key held before is still held, with a value at least as high.
  join -t $'\t' -a 1 "$work/progress.before" "$work/progress.now" |
    awk -F'\t' 'NF < 3 || $3 < $2 { print "  " $1 ": " $2 " -> " (NF < 3 ? "gone" : $3); bad = 1 }
      END { exit bad }' > "$work/lost" || fail "progress lost:"$'\n'"$(cat "$work/lost")"
  cp "$work/progress.now" "$work/progress.before"
}

# What the run's start found, from its log: the temporaries before it cleared, nothing damaged.
check_start() {
  local log=$dir/chalkboard.log left=$1
  [ -e "$log" ] || return 0
  if grep -E "is damaged|is not used|can't be read" "$log" > "$work/damaged"; then
    fail "the start found a damaged file: $(head -1 "$work/damaged")"
  fi
  [ "$left" -eq 0 ] && return 0
  grep -q "Removed $left temporary files" "$log" ||
    fail "$left temporaries were left and the start did not say it removed them"
}

# The folder starts as a child's who finished the classroom and has every location open: a
# store written line by line as the game writes it (gzip's trailer holds the CRC-32 of its input).
store_line() {
  local body=$1$'\t'$2
  printf '%s\t%s\n' "$body" "$(printf '%s' "$body" | gzip -c | tail -c 8 | head -c 4 | od -An -tx4 | tr -d ' ')"
}
{
  echo "chalkboard-store 1"
  for key in ConsentSet:0 CurrentLevel:3 LevelPlayed:0 ShowOnce:1 CleaningComplete:1 \
    PuzzleTask:1 AlphabetTask:1 PaintingTask:1 PuzzleIndicator:1 AlphabetIndicator:1 \
    PaintingIndicator:1 "3. Classroom Scene:1" "3. Classroom Scene Activity Complete:1"; do
    store_line "${key##*:}" "${key%:*}"
  done
} > "$dir/progress.store"
progress > "$work/progress.before"
touch -d @0 "$work/checked"
inside=0 closed=0 most=0
for ((i = 1; i <= kills; i++)); do
  scene=${scenes[$((i % ${#scenes[@]}))]}
  temporaries > "$work/before"
  left=$(wc -l < "$work/before")
  most=$((left > most ? left : most))
  rm -f "$dir/chalkboard.log"
  start=$(now_ms)
  "$bin" --headless --monkey 100000 --seed "$i" --fixed-dt 0.0166667 --network off \
    --data-dir "$dir" --scene "$scene" > "$work/out" 2>&1 &
  pid=$!
  # The room has started once its saver says where it saves.
  until grep -qs "Saving Path Name" "$dir/chalkboard.log" || ! kill -0 "$pid" 2>/dev/null; do
    pause 2000
  done
  pace=$(($(now_ms) - start + 1))
  # The temporaries there before this start are gone now.
  while read -r t; do [ -e "$t" ] && fail "a temporary outlived the next start: $t"; done < "$work/before"
  way=$((RANDOM % 3))
  case $way in
    0) pause $((RANDOM * (pace * 4000) / 32768))
       kill -KILL "$pid" 2>/dev/null ;;
    1) pause $((RANDOM * (pace * 250) / 32768))
       kill -TERM "$pid" 2>/dev/null ;;
    2) pause $((RANDOM * (pace * 250) / 32768))
       kill -TERM "$pid" 2>/dev/null
       pause $((RANDOM * 3000 / 32768))
       kill -KILL "$pid" 2>/dev/null ;;
  esac
  wait "$pid" 2>/dev/null
  rc=$?
  if [ "$way" -eq 1 ]; then
    closed=$((closed + 1))
    [ "$rc" -eq 0 ] || fail "SIGTERM ended the run with status $rc: $(tail -3 "$work/out")"
    grep -q "The app is closing" "$dir/chalkboard.log" || fail "SIGTERM did not close the game"
  fi
  [ -n "$(temporaries)" ] && inside=$((inside + 1))
  check_start "$left"
  check_files
done
saves=$(ls "$dir"/*.dat 2>/dev/null | wc -l)
echo "kills: $kills over ${#scenes[@]} locations ($closed closed by SIGTERM), inside a write" \
  "(temporary left): $inside, most temporaries waiting for a start: $most, location saves on" \
  "disk: $saves, progress values watched: $(wc -l < "$work/progress.before"), faults: $failures"

full=0
mkdir -p "$work/tiny"
if mount -t tmpfs -o size=64k tmpfs "$work/tiny" 2>/dev/null; then
  printf 'chalkboard-store 1\n' > "$work/tiny/progress.store"
  "$bin" --headless --frames 1 --network off --data-dir "$work/tiny" > /dev/null 2>&1
  cp "$work/tiny/progress.store" "$work/before.store"
  dd if=/dev/zero of="$work/tiny/filler" bs=1k count=1000 > /dev/null 2>&1
  out=$("$bin" --headless --monkey 300 --seed 1 --fixed-dt 0.0166667 --network off \
    --data-dir "$work/tiny" --scene "3. Classroom Scene" 2>&1)
  rc=$?
  # The store's progress is in memory only: the run says so, naming the file, and fails.
  if [ "$rc" -ne 1 ] || ! grep -q "progress not saved: $work/tiny/progress.store" <<<"$out" ||
    ! cmp -s "$work/before.store" "$work/tiny/progress.store"; then
    full=1
    echo "$out" | tail -5
  fi
  echo "full disk: exit $rc, not saved: $(grep -c "progress not saved" <<<"$out") files named," \
    "earlier store kept: $(cmp -s "$work/before.store" "$work/tiny/progress.store" && echo yes || echo no)"
else
  echo "full disk: skipped (no tmpfs mount here); the atomic writer's own tests simulate each failing step"
fi
[ "$failures" -eq 0 ] && [ "$full" -eq 0 ]
