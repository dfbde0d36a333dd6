#!/usr/bin/env bash
# Every include points down the layers. Between the game's folders: platform <- core <- flow <-
# locations <- experiments, minigames, sandbox <- app. Inside the engine (src/platform), its
# floors from the bottom up:
#   base <- content, serializer, input <- time, services <- scene <- storage, render, audio <-
#   ui, physics <- animation, window <- loading, script, ads <- monkey
# Prints each include that points up or sideways and fails.
set -euo pipefail
cd "$(dirname "$0")/../src"

grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' . | awk '
  BEGIN {
    rank["platform"] = 0; rank["core"] = 1; rank["flow"] = 2; rank["locations"] = 3
    rank["experiments"] = 4; rank["minigames"] = 4; rank["sandbox"] = 4; rank["app"] = 5
    floor["base"] = 0
    floor["content"] = 1; floor["serializer"] = 1; floor["input"] = 1
    floor["time"] = 2; floor["services"] = 2
    floor["scene"] = 3
    floor["storage"] = 4; floor["render"] = 4; floor["audio"] = 4
    floor["ui"] = 5; floor["physics"] = 5
    floor["animation"] = 6; floor["window"] = 6
    floor["loading"] = 7; floor["script"] = 7; floor["ads"] = 7
    floor["monkey"] = 8
  }
  {
    file = substr($0, 3); sub(/:.*/, "", file)
    split(file, path, "/"); from = path[1]
    line = $0; sub(/^[^:]*:[0-9]+:/, "", line)
    target = line; sub(/^#include "/, "", target); sub(/".*/, "", target)
    split(target, parts, "/"); to = parts[1]
    # Siblings of one layer do not include each other either.
    if (from != to && (to in rank) && rank[to] >= rank[from]) {
      print file " includes " to ": " line > "/dev/stderr"; bad = 1
    }
    if (from == "platform" && to == "platform") {
      inner = path[2]; wanted = parts[2]
      if (!(inner in floor) || !(wanted in floor)) {
        print file ": " (inner in floor ? wanted : inner) " is not a floor of the engine" > "/dev/stderr"
        bad = 1
      } else if (inner != wanted && floor[wanted] >= floor[inner]) {
        print file " includes platform/" wanted ": " line > "/dev/stderr"; bad = 1
      }
    }
  }
  END { exit bad }'
