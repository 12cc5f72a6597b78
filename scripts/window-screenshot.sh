#!/usr/bin/env bash
# Starts the program on the demo log under a private Xvfb and saves a picture
# of one window:
#   scripts/window-screenshot.sh main  [OUT.png]   (docs/screenshot.png)
#   scripts/window-screenshot.sh debug [OUT.png]   (docs/debug-window.png)
#   scripts/window-screenshot.sh settings N [OUT.png] (docs/settings-N-<page>.png)
#   scripts/window-screenshot.sh welcome [OUT.png] (docs/welcome-dialog.png: a first
#     start, with station logs in a made-up home folder)
#   scripts/window-screenshot.sh help [OUT.png]    (docs/help-window.png)
#   scripts/window-screenshot.sh colour-key [OUT.png] (docs/colour-key.png)
#   scripts/window-screenshot.sh second-log [OUT.png] (docs/second-log.png: the demo
#     log as the second log)
#   scripts/window-screenshot.sh was [OUT.png] (docs/was-window.png: filled from the
#     demo log, with the grid)
#   scripts/window-screenshot.sh two-logs [OUT.png] (docs/two-logs.png: two small logs
#     compared, the QSOs found in both marked)
#   scripts/window-screenshot.sh stats [OUT.png] (docs/stats.png: the demo log counted)
#   scripts/window-screenshot.sh chart [OUT.png] (docs/chart.png: the demo log charted)
#   scripts/window-screenshot.sh qsl-card [OUT.png] (docs/qsl-card-creator.png: the card
#     of the demo log's first QSO on a generated background picture)
#   scripts/window-screenshot.sh qsl-library [OUT.png] (docs/qsl-library.png: cards made
#     by tavgen for QSOs of the demo log)
#   scripts/window-screenshot.sh qsl-rename [OUT.png] (docs/qsl-rename.png: the rename
#     dialog proposing a name for an eQSL download)
#   scripts/window-screenshot.sh data-elements [OUT.png] (docs/data-elements.png: opened
#     on the demo log from Records > "Adjust data elements")
#   scripts/window-screenshot.sh cabrillo [OUT.png] (docs/cabrillo.png: a contest's
#     header data filled in)
#   scripts/window-screenshot.sh dx-map [OUT.png] (docs/dx-map.png: the demo log's
#     worked grid squares on the world map)
# Extra settings lines for tavlog.ini may come in TAV_SHOT_INI.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"
which="${1:-main}"
case "$which" in
  main) default_out=docs/screenshot.png; title="TAV log v"; show="" ;;
  debug) default_out=docs/debug-window.png; title="test and debugging"; show="FormDebug" ;;
  colour-key) default_out=docs/colour-key.png; title='"Colour key"'; show="FormUDP:Colourkey1" ;;
  settings)
    page="${2:?settings needs a page number 0-6}"
    shift
    pages=(controls files colours band-activity internet qsl directories)
    [[ "$page" =~ ^[0-6]$ ]] || { tav_log "page $page is not 0-6"; exit 2; }
    default_out="docs/settings-$page-${pages[$page]}.png"
    title='"TAV Log"'
    show="FormSettings:$page"
    ;;
  welcome)
    default_out=docs/welcome-dialog.png; title="Welcome"; show=""
    # The placeholder call makes it a first start; the demo's [Station] gives way.
    TAV_SHOT_INI="$(printf '[Station]\nMycall=CALLSIGN\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  help) default_out=docs/help-window.png; title="TAV Log help"; show="FormHelp:1010" ;;
  second-log)
    default_out=docs/second-log.png; title='"Second log - '; show="Formsecondlog"
    TAV_SHOT_INI="$(printf '[Second log]\nSecond log=Logs/q7abc_log.adi\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  was) default_out=docs/was-window.png; title='"WAS record summary'; show="FormWAS:wasFillFromLog" ;;
  two-logs) default_out=docs/two-logs.png; title='"Two Logs Version'; show="Form2logs:compareLogsAction" ;;
  stats)
    default_out=docs/stats.png; title='"Log QSO statistics: "'; show="Form1:Stats1"
    TAV_SHOT_INI="$(printf '[Stats]\nleft=20\ntop=20\nwidth=1000\nheight=620\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  chart) default_out=docs/chart.png; title='"Chart"'; show="Form1:Plotchart1" ;;
  qsl-card)
    default_out=docs/qsl-card-creator.png; title='"TAV QSL card creator'; show="Formqsl:1"
    # Navy call, dark red QSO line and comments (colours are 0x00BBGGRR).
    TAV_SHOT_INI="$(printf '[QSL]\nTop=20\nleft=20\nDefault QSL image=qslimages/demo-card.png\nshow grid=1\nMycall colour=8388608\nHiscall colour=128\nComments colour=128\nMy qth=Port Vila, Efate\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  qsl-library) default_out=docs/qsl-library.png; title='"QSL card display'; show="FormqslCards" ;;
  qsl-rename)
    card="Q7ABC_DX1ABC_202405171234.jpg"
    default_out=docs/qsl-rename.png; title="\"$card\""; show="FormRenameQSL:$card"
    TAV_SHOT_INI="$(printf '[QSL rename]\nTop=120\nleft=300\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  data-elements)
    default_out=docs/data-elements.png; title='"Global data adjust'; show="Form1:Adjustdataelements1"
    TAV_SHOT_INI="$(printf '[Data elements]\nTop=40\nleft=40\n\n%s' "${TAV_SHOT_INI:-}")"
    ;;
  cabrillo) default_out=docs/cabrillo.png; title='"Cabrillo Version 2.0"'; show="FormCabrillo" ;;
  dx-map) default_out=docs/dx-map.png; title='"DX map"'; show="FormMap" ;;
  *) tav_log "unknown window $which (main, debug, settings N, welcome, help, colour-key, second-log, was, two-logs, stats, chart, qsl-card, qsl-library, qsl-rename, data-elements, cabrillo or dx-map)"; exit 2 ;;
esac
out="$(realpath -m "${2:-$default_out}")"
bin="$TAV_BUILD_DIR/src/app/tavlog"
[[ -x "$bin" ]] || { tav_log "missing $bin (build tavlog)"; exit 1; }

work="$(mktemp -d "${TMPDIR:-/tmp}/tavshot.XXXXXX")"
cp -R demo/. "$work/"
chmod -R u+w "$work"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A home of its own, holding the station programs' logs that a first start finds.
export HOME="$work/home"
for folder in "WSJT-X" "WSJT-X - IC7300" "JTDX"; do
  mkdir -p "$HOME/.local/share/$folder"
  cp demo/Logs/q7abc_log.adi "$HOME/.local/share/$folder/wsjtx_log.adi"
done
if [[ "$which" == two-logs ]]; then
  cp tests/data/logs/twologs-first.adi tests/data/logs/twologs-second.adi "$work/Logs/"
  printf '[2Logs]\nTop=20\nleft=20\nwidth=1200\nheight=720\nCurrent log=300\nStay on top=1\nFirst log=%s\nSecond log=%s\n[Columns]\nDebug=1\n' \
    "$work/Logs/twologs-first.adi" "$work/Logs/twologs-second.adi" >"$work/tavlog-2logs.ini"
fi
# The main window where a 1280 x 800 screen holds it whole. The first of two
# equal sections counts, so these lines go before the demo's own.
{
  printf '%s\n' "${TAV_SHOT_INI:-}"
  printf '[Log page]\nleft=0\ntop=0\nwidth=1190\nheight=760\n\n'
  cat demo/tavlog.ini
} >"$work/tavlog.ini"
if [[ "$which" == qsl-card ]]; then
  # A pale sky over a light sea with a green island: the card's background picture.
  mkdir -p "$work/qslimages"
  convert -size 471x235 gradient:'#fdfcf5-#d8ecf8' \
    \( -size 471x95 gradient:'#b8dcf0-#7fb4d6' \) -append \
    -fill '#5f9f5f' -draw 'ellipse 410,238 55,12 180,360' "$work/qslimages/demo-card.png"
fi
if [[ "$which" == cabrillo ]]; then
  printf '[My Station]\nARRL-SECTION=NSW\nCATEGORY=SINGLE-OP ALL LOW MIXED\nCLUB=Harbour Radio Club\nNAME=José Q. Operator\nADDRESS=1 Elm St, Townsville\n[Contest]\nCLAIMED-SCORE=48210\nCONTEST=CQ-WAZ-CW\nOPERATORS=Q7ABC\nSent text=30\n' >"$work/Cabrillo.ini"
  mkdir -p "$work/Files"
  printf 'Great conditions on 20 m.\nThanks for all the QSOs, 73!\n' >"$work/Files/soapbox.txt"
fi
[[ "$which" == dx-map ]] && printf '[Maps]\nTop=20\nleft=20\nwidth=1200\nheight=680\nShow worked grids=1\n' >"$work/tavlog-map.ini"
[[ "$which" == was ]] && printf '[WAS]\nShow grid=1\nBand=20\n' >"$work/tavlog-WAS.ini"
if [[ "$which" == qsl-library ]]; then
  gen="$TAV_BUILD_DIR/tools/tavgen"
  [[ -x "$gen" ]] || { tav_log "missing $gen (build tavgen)"; exit 1; }
  "$gen" --cards "$work/qslrx" --cards-from demo/Logs/q7abc_log.adi --cards-count 14
  printf '[QSL cards]\nTop=30\nleft=30\nwidth=1000\nheight=640\nList width=280\nFirst time open first-last=0\n' \
    >"$work/tavlog-QSLcards.ini"
fi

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

port=$((20000 + RANDOM % 20000))
# The welcome text names the port: the standard one when it is free.
if [[ "$which" == welcome ]] && python3 -c 'import socket; socket.socket(socket.AF_INET, socket.SOCK_DGRAM).bind(("", 2237))' 2>/dev/null; then
  port=2237
fi
args=(--dir "$work" --port "$port")
[[ -n "$show" ]] && args+=(--show "$show")
"$bin" "${args[@]}" >/dev/null 2>&1 &
app=$!
sleep "${TAV_SHOT_WAIT:-6}"
id="$(xwininfo -root -tree | awk -v t="$title" 'index($0, t) {print $1; exit}')"
if [[ -n "$id" ]]; then
  import -window "$id" "$out"
else
  import -window root "$out"
fi
tav_log "saved $out"
