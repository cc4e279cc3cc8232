#!/bin/sh
# Makes the game's sounds with sox (Debian's `sox` package), all from synth commands, so that
# every sound we ship is our own:
#   art/sounds/button.ogg  a short soft click (a wooden "tock", 50 ms)
#   art/sounds/object.ogg  a bright pick-up chime (two rising bell notes, 0.4 s)
#   art/sounds/refuse.ogg  a soft "no": two low, muffled knocks, the second lower (0.2 s), for an
#                          item that does not go where it was tried
#   art/sounds/music.ogg   the music: a calm 40 s loop of soft pads and bells in C major
#                          pentatonic; it wraps its own tail onto its start, so it loops
#                          without a seam
# Usage: tools/make_sounds.sh [OUT_DIR]   (default: art/sounds beside this script)
# The sound is the same on every run (no dither); the OGG files differ only in their stream serial
# numbers. Rerun it after changing the notes, and commit what it writes.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-"$here/../art/sounds"}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

rate=44100
# -D: no dither, so that runs give the same files.
gen() { sox -D -n -r $rate -c 1 -b 16 "$@"; }

# --- button: a sine falling from 1000 to 500 Hz, gone in 50 ms -------------------------------
gen "$tmp/button.wav" synth 0.05 sine 1000:500 fade p 0.002 0.05 0.045 gain -8
sox -D "$tmp/button.wav" -C 3 "$out/button.ogg"

# --- object: E6 then B6 a beat later, each a bell of three partials -------------------------
# bell NOTE START FILE: a note (semitones from A4) with its partials, starting at START seconds
bell() {
    gen "$tmp/p1.wav" synth 0.4 sine "%$1" fade l 0.003 0.4 0.39
    gen "$tmp/p2.wav" synth 0.4 sine "%$(($1 + 12))" fade l 0.003 0.25 0.24 pad 0 0.15
    gen "$tmp/p3.wav" synth 0.4 sine "%$(($1 + 19))" fade l 0.002 0.12 0.11 pad 0 0.28
    sox -D -m -v 0.6 "$tmp/p1.wav" -v 0.25 "$tmp/p2.wav" -v 0.12 "$tmp/p3.wav" "$3" pad "$2"
}
bell 19 0 "$tmp/o1.wav"
bell 26 0.07 "$tmp/o2.wav"
sox -D -m -v 1 "$tmp/o1.wav" -v 0.9 "$tmp/o2.wav" "$tmp/object.wav" trim 0 0.4 fade 0 0.4 0.05 gain -n -3
sox -D "$tmp/object.wav" -C 3 "$out/object.ogg"

# --- refuse: two soft low knocks, 220 then 165 Hz, each gone in 70 ms ------------------------
gen "$tmp/r1.wav" synth 0.07 sine 240:200 fade p 0.004 0.07 0.06 gain -9
gen "$tmp/r2.wav" synth 0.09 sine 180:150 fade p 0.004 0.09 0.08 gain -9 pad 0.1
sox -D -m "$tmp/r1.wav" "$tmp/r2.wav" "$tmp/refuse.wav" lowpass 900
sox -D "$tmp/refuse.wav" -C 3 "$out/refuse.ogg"

# --- music ---------------------------------------------------------------------------------
# Notes are semitones from A4 (440 Hz): C3 -21, D3 -19, E3 -17, G3 -14, A3 -12, C4 -9, D4 -7,
# E4 -5, G4 -2, A4 0, C5 3, D5 5, E5 7, G5 10, A5 12, C6 15. Only C D E G A: nothing clashes.
length=40
n=0
parts=""

# pad START NOTE...: a soft chord of 7 s (2 s in, 3 s out), each note two sines a hair apart
# so that it beats slowly, like a choir far away.
pad() {
    start=$1
    shift
    for note in "$@"; do
        n=$((n + 1))
        gen "$tmp/m$n.wav" synth 7 sine "%$note" sine mix "%$note.05" \
            fade h 2 7 3 gain -22 pad "$start"
        parts="$parts -v 1 $tmp/m$n.wav"
    done
}
# bellnote START NOTE: a quiet bell that rings for 3 s
bellnote() {
    n=$((n + 1))
    gen "$tmp/m$n.wav" synth 3 sine "%$2" sine mix "%$(($2 + 12))" fade l 0.01 3 2.9 gain -26 pad "$1"
    parts="$parts -v 1 $tmp/m$n.wav"
}

# Eight chords of 5 s: C, Am, Dsus, C(add9), Am7, Em, Dsus, G(sus) back to C.
pad 0  -21 -14 -5
pad 5  -24 -17 -9
pad 10 -19 -12 -5
pad 15 -21 -14 -7
pad 20 -24 -14 -9 -5
pad 25 -17 -14 -7
pad 30 -19 -12 -7
pad 35 -26 -19 -12
# A slow melody over them, with rests; the last notes lead back to the first.
for nt in "1.25 7" "3.75 10" "6.25 12" "8.75 7" "11.25 5" "13.75 7" "16.25 10" "17.5 5" \
          "21.25 3" "23.75 7" "26.25 10" "28.75 7" "31.25 5" "33.75 0" "36.25 3" "38.75 5"; do
    set -- $nt
    bellnote "$1" "$2"
done

# Mix, add a soft room, then wrap everything past the loop's end onto its start.
# shellcheck disable=SC2086  # $parts is a list of sox arguments
sox -D -m $parts "$tmp/full.wav" lowpass 5000 reverb 60 50 90
sox -D "$tmp/full.wav" "$tmp/body.wav" trim 0 $length
sox -D "$tmp/full.wav" "$tmp/tail.wav" trim $length
sox -D -m -v 1 "$tmp/body.wav" -v 1 "$tmp/tail.wav" "$tmp/music.wav" trim 0 $length gain -n -6
sox -D "$tmp/music.wav" -r 32000 -C 1 "$out/music.ogg"

ls -l "$out"
