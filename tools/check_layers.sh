#!/usr/bin/env bash
# Every include points down the layers: platform <- core <- flow <- locations <- experiments,
# minigames, sandbox <- app. Prints each include that points up or sideways and fails.
set -euo pipefail
cd "$(dirname "$0")/../src"

rank() {
  case "$1" in
    platform) echo 0 ;; core) echo 1 ;; flow) echo 2 ;; locations) echo 3 ;;
    experiments | minigames | sandbox) echo 4 ;; app) echo 5 ;; *) echo -1 ;;
  esac
}

status=0
while IFS=: read -r file _ line; do
  from=${file%%/*}
  to=$(sed -E 's/.*#include "([a-z_]+)\/.*/\1/' <<<"$line")
  [ "$from" = "$to" ] && continue
  from_rank=$(rank "$from")
  to_rank=$(rank "$to")
  [ "$to_rank" -lt 0 ] && continue
  # Siblings of one layer do not include each other either.
  if [ "$to_rank" -ge "$from_rank" ]; then
    echo "$file includes $to: $line" >&2
    status=1
  fi
done < <(grep -rnE '^#include "[a-z_]+/' --include='*.h' --include='*.cpp' .  | sed 's#^\./##')
exit $status
