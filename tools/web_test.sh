#!/usr/bin/env bash
# The browser test: plays tests/e2e/web_visit.script and web_return.script on the desktop build,
# then has tests/web/browser_test.mjs serve the web page (tools/web.sh builds it; its folder is
# the argument) on 127.0.0.1 and play them in headless Chromium, comparing the screenshots, also
# with the server stopped and after a second build. Prints the figures: the download's size, the
# frame cost in the page, the time to the first frame. Pictures and figures land in build/web/test.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
page=${1:-$root/build/web/game/page}
out=$root/build/web/test
node_dir=$root/build/web/node

for f in index.html chalkboard.js chalkboard.wasm chalkboard.data service_worker.js manifest.webmanifest; do
  [ -f "$page/$f" ] || { echo "web_test.sh: $page/$f is missing: build the page with tools/web.sh" >&2; exit 1; }
done

if [ ! -x build/default/chalkboard ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default -j "${CHALKBOARD_JOBS:-4}" --target chalkboard
fi

rm -rf "$out"
mkdir -p "$out/native"
native_data=$(mktemp -d)
cleanup() {
  rm -rf "$native_data"
}
trap cleanup EXIT

echo "web test: the desktop build plays the scripts"
for script in web_visit web_return; do
  build/default/chalkboard --headless --script "tests/e2e/$script.script" --seed 1 \
    --fixed-dt 0.0166667 --network off --data-dir "$native_data" --screenshots "$out/native"
done

if [ ! -d "$node_dir/node_modules/puppeteer-core" ] || [ ! -d "$node_dir/node_modules/pngjs" ] ||
   ! cmp -s tests/web/package.json "$node_dir/package.json"; then
  mkdir -p "$node_dir"
  cp tests/web/package.json "$node_dir/package.json"
  (cd "$node_dir" && npm install --no-audit --no-fund --loglevel=error)
fi

echo "web test: the download"
for f in chalkboard.wasm chalkboard.data chalkboard.js index.html service_worker.js; do
  printf '  %-16s %9d bytes, %9d gzipped\n' "$f" "$(stat -c %s "$page/$f")" "$(gzip -9 -c "$page/$f" | wc -c)"
done

# A second build of the same page, as the next release would be: other bytes in the script,
# stamped as tools/web.sh stamps a build.
second=$out/second_build
cp -r "$page" "$second"
echo "// the next build" >>"$second/chalkboard.js"
cmake -DPAGE_DIR="$second" -DWEB_DIR="$root/web" -P cmake/WebPageBuild.cmake >/dev/null

CHALKBOARD_NODE_MODULES="$node_dir/node_modules" \
  node tests/web/browser_test.mjs "$page" "$second" "$out/native" "$out"
