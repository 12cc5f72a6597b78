#!/usr/bin/env bash
# Replays a busy band into the program and saves a picture of the band
# activity window: docs/band-activity.png (or the file given).
#   scripts/band-screenshot.sh [OUT.png]
#   scripts/band-screenshot.sh --station-menu [OUT.png]
#     (docs/band-activity-station-menu.png: the window with its "Station
#     program" menu open; needs xdotool)
# Uses the tools and program of TAV_BUILD_DIR; runs on a private Xvfb.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"
menu=""
if [[ "${1:-}" == --station-menu ]]; then
  menu="Station program"
  shift
  command -v xdotool >/dev/null || { tav_log "missing xdotool (apt-get install xdotool)"; exit 1; }
fi
default_out=docs/band-activity.png
[[ -n "$menu" ]] && default_out=docs/band-activity-station-menu.png
out="$(realpath -m "${1:-$default_out}")"
bin="$TAV_BUILD_DIR"
for t in src/app/tavlog tools/tavsim tools/tavbandgen; do
  [[ -x "$bin/$t" ]] || { tav_log "missing $bin/$t (build tavlog tavsim tavbandgen)"; exit 1; }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/tavband.XXXXXX")"
cp -R demo/. "$work/"
chmod -R u+w "$work"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The window at the top left, frequency and count columns on.
cat >>"$work/tavlog.ini" <<'INI'

[Activity]
left=0
top=0
width=1270
height=780

[UDP]
Freq=1
Calls=1
Grids=1
Stay on top=1
New DXCC alert=1
INI
# A last period with senders from DXCC entities the demo log lacks.
cat >"$work/rare.txt" <<'SIM'
decode 00:03:00|-12|0.2|640|~|CQ 3Y0J JD45
decode 00:03:00|-18|0.1|1480|~|Q7ABC FT8WW -15
decode 00:03:00|-9|0.3|2210|~|CQ DX 9J2BO KH35
decode 00:03:00|-20|0.1|1890|~|CQ KH1/KH7Z
SIM

port=$((20000 + RANDOM % 20000))
"$bin/tools/tavbandgen" --periods 12 --decodes 24 --seed 11 --calls-from "$work/Logs/q7abc_log.adi" "$work/band.bin"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  # The program writes its settings as it ends: let it finish first.
  [[ -n "$app" ]] && { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; } || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"

"$bin/src/app/tavlog" --dir "$work" --port "$port" --show FormUDP >/dev/null 2>&1 &
app=$!
sleep 6
"$bin/tools/tavsim" --port "$port" --rate 40 --replay "$work/band.bin"
"$bin/tools/tavsim" --port "$port" --rate 40 "$work/rare.txt"
sleep 3
id="$(xwininfo -root -tree | awk '/TAV Band Activity/ {print $1; exit}')"
if [[ -n "$menu" ]]; then
  # The menu bar's last title, found by its place: the window sits at the
  # top left and the titles read Window, Clear, Settings, Options, Sounds,
  # Tools, Station program. A menu is a window of its own: take the screen.
  xdotool mousemove "${TAV_MENU_X:-392}" "${TAV_MENU_Y:-12}" click 1
  sleep 1
  import -window root -crop 1270x780+0+0 "$out"
  tav_log "saved $out"
  exit 0
fi
if [[ -n "$id" ]]; then
  import -window "$id" "$out"
else
  import -window root "$out"
fi
tav_log "saved $out"
