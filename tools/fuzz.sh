#!/usr/bin/env bash
# Builds the fuzzers (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) and runs one
# for a bounded time, starting from its seed files.
#   tools/fuzz.sh [SECONDS] [JOBS] [TARGET]    defaults: 600 seconds, 1 job, save_file
# TARGET is save_file (the location save file, seeds in fuzz/seeds), store_file (the key-value
# store's file, fuzz/store_seeds) or scene_loader (scene files, fuzz/scene_seeds).
# The growing corpus stays in build/fuzz/corpus/<target>; a crash is written to
# build/fuzz/artifacts/<target>/ and makes the script fail. Turn each crash into a test case: of
# tests/serializer/rejection_test.cpp for the save file, of tests/platform/loading/scene_loader_test.cpp
# for scene files.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
jobs=${2:-1}
target=${3:-save_file}
dict=()
case "$target" in
  save_file) seeds=fuzz/seeds; dict=(-dict=fuzz/save_file.dict); max_len=65536 ;;
  store_file) seeds=fuzz/store_seeds; max_len=65536 ;;
  scene_loader) seeds=fuzz/scene_seeds; dict=(-dict=fuzz/scene_loader.dict); max_len=16384 ;;
  *) echo "tools/fuzz.sh: unknown target '$target' (save_file, store_file or scene_loader)" >&2
     exit 2 ;;
esac
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus=build/fuzz/corpus/$target
artifacts=build/fuzz/artifacts/$target/
mkdir -p "$corpus" "$artifacts"
fuzz_args=("${dict[@]}" -max_total_time="$seconds" -max_len="$max_len" -timeout=10
  -rss_limit_mb=2048 -artifact_prefix="$artifacts" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  fuzz_args+=(-fork="$jobs")
fi
"build/fuzz/fuzz/${target}_fuzz" "${fuzz_args[@]}" "$corpus" "$seeds"
