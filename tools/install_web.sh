#!/usr/bin/env bash
# Installs what the web build and its browser test need on top of tools/install.sh:
# the WebAssembly compiler, headless Chromium, and Debian source entries so that
# tools/web.sh can fetch the sources of SDL2, its companions and Box2D.
# Idempotent and quick when everything is already present; works as root or through sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install.sh

packages=(emscripten chromium dpkg-dev xz-utils)

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  sudo_cmd=(false)
fi

sources_file=/etc/apt/sources.list.d/chalkboard-src.sources
need_update=0
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  # The source entry copies the main archive's entry (the first one) already configured, so no
  # new host is named here; the security archive serves no sources, and its entry would make
  # apt-get source ask it for them.
  main_sources=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$main_sources" ]; then
    echo "install_web.sh: no $main_sources to derive a source entry from; add a deb-src entry by hand" >&2
    exit 1
  fi
  awk 'NF == 0 { exit } { sub(/^Types: deb$/, "Types: deb-src"); print }' "$main_sources" |
    "${sudo_cmd[@]}" tee "$sources_file" >/dev/null
  need_update=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
