#!/usr/bin/env bash
# Builds the game for web browsers into build-web/: index.html, and under names that change with
# their content (tools/pack_web.py, which lists them in assets.json) game.js, game.wasm, the art
# the game reads at its start, the pictures by room and the sounds; and art/pages/ (the pages the
# game opens). Needs Debian's emscripten, and sox with
# libsox-fmt-mp3 (the sounds are shipped as MP3, which Chromium and Safari both play); the
# packages are installed by tools/setup.sh (TD_WEB=1). Prints what the page downloads.
# The browser tests that play the play scripts use the runner's build of the page, in
# build-web/runner/. TD_WERROR=ON makes a warning fail the build, as in ./test.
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
rm -rf "$out/stage"
mv "$stage" "$out/stage"

if [[ ! -f "$out/cmake/build.ninja" ]]; then
    emcmake cmake -S "$root/platform/web" -B "$out/cmake" -G Ninja -DTD_WERROR="${TD_WERROR:-OFF}" >&2
elif [[ "${TD_WERROR:-}" == ON ]] && ! grep -qx 'TD_WERROR:BOOL=ON' "$out/cmake/CMakeCache.txt"; then
    cmake "$out/cmake" -DTD_WERROR=ON >&2
fi
ninja -C "$out/cmake" -j"${TD_JOBS:-$(nproc)}" >&2

rm -rf "$out/art"
mkdir -p "$out/art"
cp -r "$root/art/pages" "$out/art/pages"
rm -f "$out/game.data"  # an older build's art, now packed by pack_web.py
# The icons of the page installed to a home screen, rasterised from the game's own picture.
icons="$out/icons"
mkdir -p "$icons"
for size in 192 512; do
    [[ "$icons/icon-$size.png" -nt "$root/platform/web/icon.svg" ]] ||
        "$root/build/tools/app_icon" "$root/platform/web/icon.svg" "$size" "$icons/icon-$size.png"
done
# The player's page in build-web/, and the runner's (the same page, whose wasm also plays the play
# scripts, for the browser tests) in build-web/runner/.
mkdir -p "$out/runner"
rm -rf "$out/runner/art"
cp -r "$out/art" "$out/runner/art"
for page in "$out:$out/cmake" "$out/runner:$out/cmake/runner"; do
    python3 "$root/tools/pack_web.py" --stage "$out/stage" --build "${page#*:}" --shell "$root/platform/web/shell.html" \
        --out "${page%%:*}" --icons "$icons" --manifest "$root/platform/web/manifest.webmanifest" \
        --worker "$root/platform/web/sw.js"
done
echo "build_web: build-web/ is ready" >&2
