#!/usr/bin/env bash
# Faults while the game writes its files.
# 1. SIGKILL: the monkey plays from a location (leaving it saves the location, every changed
#    frame writes the store) and is killed at a random moment; the next start must read the store
#    and every save file whole: the old file or the new one, never a torn one. A temporary file
#    left beside them shows the kill landed inside a write.
# 2. A full disk: the data folder is a tiny tmpfs filled to the brim (needs root; skipped
#    otherwise): every write fails, the earlier store file must stay as it was and the game must
#    play on.
#   tools/kill_during_save.sh [BINARY] [KILLS]    defaults: build/default/chalkboard, 200
set -uo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/default/chalkboard}
kills=${2:-200}
work=$(mktemp -d)
trap 'umount "$work/tiny" 2>/dev/null; rm -rf "$work"' EXIT
scenes=("3. Classroom Scene" "4. LockerRoom Scene" "5. Laboratory Scene" "6. Playground Scene")

# Reads the folder as the next start would: 0 when every file is whole.
check_folder() {
  local dir=$1 out
  out=$("$bin" --headless --frames 1 --network off --data-dir "$dir" 2>&1)
  if grep -qE "damaged|couldn't be read" <<<"$out"; then echo "$out" >&2; return 1; fi
  for save in "$dir"/*.dat; do
    [ -e "$save" ] || continue
    "$bin" --dump-save "$save" > /dev/null 2>&1 || { echo "torn: $save" >&2; return 1; }
  done
}

torn=0 inside=0 saved=0
dir=$work/kill
rm -rf "$dir" && mkdir -p "$dir"
for ((i = 1; i <= kills; i++)); do
  scene=${scenes[$((i % ${#scenes[@]}))]}
  "$bin" --headless --monkey 100000 --seed "$i" --fixed-dt 0.0166667 --network off \
    --data-dir "$dir" --scene "$scene" > /dev/null 2>&1 &
  pid=$!
  sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.3f", 0.02 + r / 32767 * 0.4 }')"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  ls "$dir" | grep -q 'tmp' && inside=$((inside + 1))
  ls "$dir"/*.dat > /dev/null 2>&1 && saved=$((saved + 1))
  check_folder "$dir" || torn=$((torn + 1))
  # The folder carries on from kill to kill, as a child's device would; temporaries go.
  find "$dir" -name '*tmp*' -delete
done
echo "kills: $kills, with a save file on disk: $saved, inside a write (temporary left): $inside, torn files: $torn"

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
  writes=$(grep -c "couldn't be written" <<<"$out")
  if [ "$rc" -ne 0 ] || ! cmp -s "$work/before.store" "$work/tiny/progress.store"; then
    full=1
    echo "$out" | tail -5
  fi
  echo "full disk: exit $rc, failed writes reported: $writes, earlier store kept: $([ $full = 0 ] && echo yes || echo no)"
else
  echo "full disk: skipped (no tmpfs mount here); the atomic writer's own tests simulate each failing step"
fi
[ "$torn" -eq 0 ] && [ "$full" -eq 0 ]
