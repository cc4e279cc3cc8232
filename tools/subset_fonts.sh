#!/usr/bin/env bash
# Makes art/fonts/DejaVuSans.ttf and DejaVuSans-Bold.ttf: the DejaVu faces of fonts-dejavu-core cut
# down to the characters the game can show, without hinting (FreeType's autohinter draws them),
# which keeps the shipped art small. Run it by hand when a text needs a character the fonts lack
# (tests/platform_sdl/fonts_test.cpp says which); commit the fonts it makes. Needs pyftsubset
# (Debian package fonttools) and fonts-dejavu-core. The licence stays beside them in fonts/LICENSE.
#
# The characters: printable ASCII and Latin-1, Latin Extended-A, the common punctuation (dashes,
# quotes, bullet, ellipsis), arrows, check marks and stars, and every other character written in
# the art's manifests or the game's sources.
set -euo pipefail
cd "$(dirname "$0")/.."
src=/usr/share/fonts/truetype/dejavu
command -v pyftsubset >/dev/null || { echo "subset_fonts: install fonttools (apt-get install fonttools)" >&2; exit 1; }

ranges="U+0020-007E,U+00A0-00FF,U+0100-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2195,U+2605-2606,U+2713-2718"
# Every non-ASCII character of the manifests and the sources, as U+XXXX.
found=$(cat art/*.json art/*.jsonc $(find packages -name '*.cpp' -o -name '*.h') |
        python3 -c 'import sys; print(",".join(sorted({"U+%04X" % ord(c) for c in sys.stdin.read() if ord(c) > 126})))')
for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "$src/$face.ttf" --unicodes="$ranges${found:+,$found}" --no-hinting \
        --output-file="art/fonts/$face.ttf"
    echo "art/fonts/$face.ttf: $(stat -c %s "art/fonts/$face.ttf") bytes"
done
