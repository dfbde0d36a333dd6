#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   tools/test.sh             optimised build (build/default)
#   tools/test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build (build/sanitize)
set -euo pipefail
cd "$(dirname "$0")/.."

preset=default
case "${1:-}" in
  "") ;;
  --sanitize) preset=sanitize ;;
  *) echo "usage: tools/test.sh [--sanitize]" >&2; exit 2 ;;
esac

bash tools/install.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
