#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: index.html, game.js, game.wasm, game.data
# (the art) and art/pages/ (the pages the game opens). Needs Debian's emscripten, and sox with
# libsox-fmt-mp3 (the sounds are shipped as MP3, which Chromium and Safari both play); the
# packages are installed by tools/setup.sh (TD_WEB=1). Prints what the page downloads.
# TD_WERROR=ON makes a warning fail the build, as in ./test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build-web"
export NODE_PATH=/usr/share/nodejs
for tool in em++ emcmake sox; do
    command -v "$tool" >/dev/null || { echo "build_web: $tool is missing: apt-get install emscripten sox libsox-fmt-mp3" >&2; exit 1; }
done
mkdir -p "$out"

# The art as the page gets it: the shipped copy (tools/ship_art.cpp, built into build/ first) with
# its pictures not compressed (the page is served compressed), the sounds as MP3.
ship="$root/build/tools/ship_art"
[[ -x "$ship" ]] || { echo "build_web: $ship is missing: build build/ first (./play --help or ./test)" >&2; exit 1; }
stage="$out/stage-new"
rm -rf "$stage"
mkdir -p "$stage"
"$ship" --plain "$root/art" "$stage"
rm -f "$stage"/sounds/*.ogg
mkdir -p "$stage/sounds"
for ogg in "$root"/art/sounds/*.ogg; do
    sox -D "$ogg" -C 64 "$stage/sounds/$(basename "${ogg%.ogg}").mp3"
done
sed -i 's/\(sounds\/[A-Za-z0-9_-]*\)\.ogg"/\1.mp3"/g' "$stage/art.json"
# Only a changed stage repacks game.data (its .stamp is a link dependency).
if [[ -d "$out/stage" ]] && diff -rq -x .stamp "$out/stage" "$stage" >/dev/null; then
    rm -rf "$stage"
else
    rm -rf "$out/stage"
    mv "$stage" "$out/stage"
    touch "$out/stage/.stamp"
fi

if [[ ! -f "$out/cmake/build.ninja" ]]; then
    emcmake cmake -S "$root/platform/web" -B "$out/cmake" -G Ninja -DTD_STAGE="$out/stage" \
        -DTD_WERROR="${TD_WERROR:-OFF}" >&2
elif [[ "${TD_WERROR:-}" == ON ]] && ! grep -qx 'TD_WERROR:BOOL=ON' "$out/cmake/CMakeCache.txt"; then
    cmake "$out/cmake" -DTD_WERROR=ON >&2
fi
ninja -C "$out/cmake" -j"${TD_JOBS:-$(nproc)}" >&2

cp "$out/cmake/game.js" "$out/cmake/game.wasm" "$out/cmake/game.data" "$out/"
rm -rf "$out/art"
mkdir -p "$out/art"
cp -r "$root/art/pages" "$out/art/pages"
sed -e "s/@WASM_BYTES@/$(stat -c %s "$out/game.wasm")/" -e "s/@DATA_BYTES@/$(stat -c %s "$out/game.data")/" \
    "$root/platform/web/shell.html" > "$out/index.html"

total=0
for f in index.html game.js game.wasm game.data; do
    total=$((total + $(gzip -9c "$out/$f" | wc -c)))
done
echo "build_web: build-web/ is ready; the page downloads $((total / 1024)) KB compressed (gzip)" >&2
