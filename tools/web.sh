#!/usr/bin/env bash
# The game in a web browser. Builds, once, the libraries the game needs for WebAssembly from
# Debian's source packages (into build/web/deps), then the game's page (build/web/page: the
# HTML, JS, WASM and the preloaded data package of content, fonts and sounds) from the same
# sources as the desktop game.
#
#   tools/web.sh           build the page
#   tools/web.sh --serve   build it, then serve it on http://127.0.0.1:8000/ until stopped
#   tools/web.sh --test    build it and the desktop game, then play the browser test
#                          (tests/web/browser_test.mjs) in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=build
case "${1:-}" in
  "") ;;
  --serve) mode=serve ;;
  --test) mode=test ;;
  *) echo "usage: tools/web.sh [--serve|--test]" >&2; exit 2 ;;
esac

tools/install_web.sh
# Debian's emscripten finds its JavaScript optimizer's modules only here.
export NODE_PATH=/usr/share/nodejs
jobs=${CHALKBOARD_JOBS:-4}
build=$root/build/web
deps=$build/deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"

# Fetches a Debian source package (unpacked, with Debian's patches) unless it is already here;
# prints the folder it is in.
source_of() {
  local package=$1
  local folder
  folder=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
  if [ -z "$folder" ]; then
    (cd "$deps/src" && apt-get source -qq "$package" >/dev/null 2>&1) || {
      echo "tools/web.sh: could not fetch the Debian source package $package" >&2
      exit 1
    }
    folder=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1)
    rm -f "$deps/src/${package}_"*
  fi
  echo "$folder"
}

# Builds one library with CMake for WebAssembly and installs it under $prefix, once.
build_dep() {
  local package=$1
  shift
  local stamp=$deps/$package.done
  [ -f "$stamp" ] && return 0
  local src
  src=$(source_of "$package")
  echo "web: building $package"
  rm -rf "$deps/build-$package"
  emcmake cmake -S "$src" -B "$deps/build-$package" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$package.log" 2>&1 &&
    cmake --build "$deps/build-$package" -j "$jobs" >>"$deps/build-$package.log" 2>&1 &&
    cmake --install "$deps/build-$package" >>"$deps/build-$package.log" 2>&1 || {
      echo "tools/web.sh: building $package failed; see $deps/build-$package.log" >&2
      tail -n 30 "$deps/build-$package.log" >&2
      exit 1
    }
  touch "$stamp"
  # Installed: the sources and the build are not needed again.
  rm -rf "$src" "$deps/build-$package"
}

# Debian's zlib source leaves out the Windows files its CMake build names: its own configure.
if [ ! -f "$deps/zlib.done" ]; then
  echo "web: building zlib"
  src=$(source_of zlib)
  (cd "$src" && emconfigure ./configure --static --prefix="$prefix" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$deps/build-zlib.log" 2>&1 || {
    echo "tools/web.sh: building zlib failed; see $deps/build-zlib.log" >&2
    tail -n 30 "$deps/build-zlib.log" >&2
    exit 1
  }
  touch "$deps/zlib.done"
  rm -rf "$src"
fi
build_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# The colour emoji font holds PNG pictures, which FreeType reads through libpng.
build_dep freetype -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# Shaping, as on the desktop: without it an emoji's variation selector is a glyph of its own.
build_dep harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
  -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF
build_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build_dep libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
build_dep libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
build_dep libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF
build_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF
# nlohmann-json is header-only: Debian's headers, next to the libraries (the host's include
# folder stays out of a WebAssembly build).
if [ ! -d "$prefix/include/nlohmann" ]; then
  cp -r /usr/include/nlohmann "$prefix/include/"
fi

emcmake cmake -S "$root" -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCHALKBOARD_WEB_DEPS="$prefix" -DCHALKBOARD_TESTS=OFF -DCHALKBOARD_BENCHMARKS=OFF >/dev/null
cmake --build "$build/game" -j "$jobs"
page=$build/game/page
echo "web: the page is in $page"

case $mode in
  serve)
    echo "web: open http://127.0.0.1:8000/ (Ctrl-C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory "$page" 8000
    ;;
  test)
    exec tools/web_test.sh "$page"
    ;;
esac
