#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Chalkboard needs.
#   tools/install.sh                 what the build and the tests need
#   tools/install.sh --voice-check   and the speech recogniser of tools/voice_check.py
# Idempotent and quick when everything is already present; works as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-comic-neue fonts-noto-color-emoji
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The voice of the spoken clips; espeak-ng speaks them where festival's voice is missing.
  festival festvox-us-slt-hts espeak-ng sox
  mono-devel
)

# tools/voice_check.py hears the spoken clips with a speech recogniser.
if [ "${1:-}" = "--voice-check" ]; then
  packages+=(pocketsphinx pocketsphinx-en-us)
fi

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
