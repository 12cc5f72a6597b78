#!/usr/bin/env bash
# Makes the default cue sounds of the "Sounds" folder: short spoken words
# (espeak-ng), trimmed and encoded as small mono MP3 files (sox, lame).
# The results are kept in the repository's sounds/ folder; run this only to
# change them.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
out="$TAV_ROOT/sounds"
mkdir -p "$out"
for tool in espeak-ng sox lame; do
  command -v "$tool" >/dev/null || { tav_log "needs $tool (apt-get install espeak-ng sox lame)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

encode() { # wav -> out/name
  sox "$1" -r 16000 -c 1 "$work/t.wav" silence 1 0.02 1% reverse silence 1 0.02 1% reverse norm -3
  lame --quiet -m m -b 24 --resample 16 "$work/t.wav" "$out/$2"
}
say() { # name words...
  local name=$1
  shift
  espeak-ng -v en-us -s 165 -w "$work/s.wav" "$*"
  encode "$work/s.wav" "$name"
}
tone() { # name sox synth arguments...
  local name=$1
  shift
  sox -n -r 16000 -c 1 "$work/s.wav" synth "$@" fade 0.01 0 0.03
  encode "$work/s.wav" "$name"
}

# The cues the program plays, spoken as what they mean here.
say qtc.mp3 "new prefix"
say dx.mp3 "alert grid"
say newone.mp3 "new one"
say bbszapp.mp3 "new grid"
say replycq.mp3 "reply to your C Q"
say cq.mp3 "alert call, C Q"
say alert.mp3 "alert call"
tone digitalmode.mp3 0.12 sine 1200
# The rest of the table.
say connected.mp3 "connected"
say disconnected.mp3 "disconnected"
say busy.mp3 "busy"
say digipeat.mp3 "digipeat"
say sarex.mp3 "sarex"
say page.mp3 "page"
say dupe.mp3 "dupe"
say filesent.mp3 "file sent"
say lan-link.mp3 "link"
tone ding.mp3 0.25 sine 1000
say dxqsl.mp3 "D X Q S L"
say worked.mp3 "worked before"
say bbszappcomplete.mp3 "complete"
say callsign.mp3 "call sign"
say qsltnx.mp3 "Q S L, thanks"
say qsl5930.mp3 "Q S L, five nine"
say cqcontest.mp3 "C Q contest"
say aprs.mp3 "A P R S"
say spotted.mp3 "spotted"
say 70cM.mp3 "seventy centimetres"
say 2M.mp3 "two metres"
say 4M.mp3 "four metres"
say 6M.mp3 "six metres"
say 10M.mp3 "ten metres"
say 12M.mp3 "twelve metres"
say 15M.mp3 "fifteen metres"
say 17M.mp3 "seventeen metres"
say 20M.mp3 "twenty metres"
say 30M.mp3 "thirty metres"
say 40M.mp3 "forty metres"
say 60M.mp3 "sixty metres"
say 80M.mp3 "eighty metres"
say 160M.mp3 "one sixty metres"
say band1.mp3 "band one"
say band2.mp3 "band two"
tone alarmcall.mp3 0.15 square 880 : synth 0.15 square 660 : synth 0.15 square 880
tav_log "$(ls "$out" | wc -l) files, $(du -sh "$out" | cut -f1) in $out"
