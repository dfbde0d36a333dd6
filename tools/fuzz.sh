#!/usr/bin/env bash
# Builds the save-file fuzzer (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs it for a bounded time, starting from the seed files in fuzz/seeds.
#   tools/fuzz.sh [SECONDS] [JOBS]    defaults: 600 seconds, 1 job
# The growing corpus stays in build/fuzz/corpus; a crash is written to build/fuzz/artifacts/ and
# makes the script fail. Turn each crash into a case of tests/serializer/rejection_test.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
jobs=${2:-1}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

corpus=build/fuzz/corpus
artifacts=build/fuzz/artifacts/
mkdir -p "$corpus" "$artifacts"
fuzz_args=(-max_total_time="$seconds" -dict=fuzz/save_file.dict -max_len=65536 -timeout=10
  -rss_limit_mb=2048 -artifact_prefix="$artifacts" -print_final_stats=1)
if [ "$jobs" -gt 1 ]; then
  fuzz_args+=(-fork="$jobs")
fi
build/fuzz/fuzz/save_file_fuzz "${fuzz_args[@]}" "$corpus" fuzz/seeds
