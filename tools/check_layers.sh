#!/usr/bin/env bash
# Every include points down the layers: platform <- core <- flow <- locations <- experiments,
# minigames, sandbox <- app. Prints each include that points up or sideways and fails.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' . | awk '
  BEGIN {
    rank["platform"] = 0; rank["core"] = 1; rank["flow"] = 2; rank["locations"] = 3
    rank["experiments"] = 4; rank["minigames"] = 4; rank["sandbox"] = 4; rank["app"] = 5
  }
  {
    file = substr($0, 3); sub(/:.*/, "", file)
    split(file, path, "/"); from = path[1]
    line = $0; sub(/^[^:]*:[0-9]+:/, "", line)
    to = line; sub(/^#include "/, "", to); sub(/\/.*/, "", to)
    # Siblings of one layer do not include each other either.
    if (from != to && (to in rank) && rank[to] >= rank[from]) {
      print file " includes " to ": " line > "/dev/stderr"; bad = 1
    }
  }
  END { exit bad }'
