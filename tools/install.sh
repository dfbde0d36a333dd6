#!/usr/bin/env bash
# Installs the Debian packages that building and playing Chalkboard need and, unless --play is
# given, those its tests, benchmarks and fuzzers need too.
# Idempotent and quick when everything is already present; works as root or through sudo.
#   tools/install.sh                 everything (tools/test.sh)
#   tools/install.sh --play          only what building and playing the game needs (tools/play.sh)
#   tools/install.sh --voice-check   everything, and the speech recogniser of tools/voice_check.py
set -euo pipefail

# The game's build: compiler, libraries, fonts, and what makes its spoken clips.
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-comic-neue fonts-noto-color-emoji
  libbox2d-dev nlohmann-json3-dev
  # The voice of the spoken clips; espeak-ng speaks them where festival's voice is missing.
  festival festvox-us-slt-hts espeak-ng sox
)
# Tests and benchmarks; clang for the fuzzers; Mono reads the save files as a second opinion.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-devel
)
case "${1:-}" in
  "") packages+=("${test_packages[@]}") ;;
  --play) ;;
  --voice-check) packages+=("${test_packages[@]}" pocketsphinx pocketsphinx-en-us) ;;
  *) echo "usage: tools/install.sh [--play|--voice-check]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "install.sh: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
