#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on a program folder:
#   $TAVLOG_DIR when set, else a writable copy of the demo folder in
#   $HOME/.local/share/tavlog-demo (made once; later changes are kept).
# Extra arguments are passed to tavlog.
# Without a display the program runs under Xvfb; a screenshot of its window is
# saved as DIR/screenshot.png and the program keeps running until Ctrl-C.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"

tav_install_missing x11-utils
tav_build tavlog
app="$TAV_BUILD_DIR/src/app/tavlog"

if [[ -n "${TAVLOG_DIR:-}" ]]; then
  dir="$TAVLOG_DIR"
  mkdir -p "$dir"
else
  dir="$HOME/.local/share/tavlog-demo"
  if [[ ! -e "$dir" ]]; then
    mkdir -p "$(dirname "$dir")"
    cp -R "$TAV_ROOT/demo" "$dir"
    chmod -R u+w "$dir"
    tav_log "demo folder copied to $dir"
  fi
fi
dir="$(cd "$dir" && pwd)"
tav_log "program folder: $dir"
# The default cue sounds, unless the folder has its own.
if [[ ! -e "$dir/Sounds" ]]; then
  cp -R "$TAV_ROOT/sounds" "$dir/Sounds"
  chmod -R u+w "$dir/Sounds"
fi

report_exit() {
  local status=$1
  if ((status == 0)); then
    tav_log "tavlog exited normally"
  else
    tav_log "tavlog exited with status $status"
  fi
}

# A display is there: run in the foreground.
if [[ -n "${DISPLAY:-}" ]]; then
  set +e
  "$app" --dir "$dir" "$@"
  status=$?
  set -e
  report_exit "$status"
  exit "$status"
fi

# No display: a private Xvfb.
xvfb_pid=""
app_pid=""
runtime_dir=""
# shellcheck disable=SC2317  # called from the traps
cleanup() {
  if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [[ -n "$runtime_dir" ]]; then
    rm -rf "$runtime_dir"
  fi
}
trap cleanup EXIT
trap 'tav_log "stopping"; exit 130' INT
trap 'exit 143' TERM

# Starts a private Xvfb. The server picks a free display number itself and
# reports it once it accepts connections (-displayfd), so two scripts or test
# runs starting at the same moment never share a display.
start_xvfb() {
  local numfile i n=""
  numfile="$(mktemp "${TMPDIR:-/tmp}/tavlog-display.XXXXXX")"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do   # up to 10 s
    if (($(wc -l <"$numfile") > 0)); then
      n="$(tr -dc '0-9' <"$numfile")"
      break
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numfile"
  if [[ -z "$n" ]]; then
    tav_log "could not start Xvfb"
    return 1
  fi
  display=":$n"
}

# True when a mapped top-level window of tavlog is on the screen.
window_up() {
  local id
  if ! command -v xwininfo >/dev/null 2>&1; then
    return 1
  fi
  for id in $(DISPLAY="$display" xwininfo -root -tree 2>/dev/null |
      awk '/\("tavlog" "tavlog"\)|"[^"]*TAV log[^"]*"/ {print $1}'); do
    if DISPLAY="$display" xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      return 0
    fi
  done
  return 1
}

# Qt wants a private runtime folder; make one when the session has none.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/tavlog-runtime.XXXXXX")"
  chmod 700 "$XDG_RUNTIME_DIR"
  export XDG_RUNTIME_DIR
  runtime_dir="$XDG_RUNTIME_DIR"
fi

display=""
start_xvfb
tav_log "no display: running on Xvfb $display"

DISPLAY="$display" "$app" --dir "$dir" "$@" &
app_pid=$!

shown=0
for ((i = 0; i < 150; i++)); do   # up to 15 s
  if ! kill -0 "$app_pid" 2>/dev/null; then
    break
  fi
  if window_up; then
    shown=1
    break
  fi
  sleep 0.1
done

if ! kill -0 "$app_pid" 2>/dev/null; then
  set +e
  wait "$app_pid"
  status=$?
  set -e
  app_pid=""
  tav_log "tavlog ended before its window was up; no screenshot taken"
  report_exit "$status"
  exit "$status"
fi

((shown)) || tav_log "no tavlog window seen after 15 s; taking the screenshot anyway"
sleep 2   # let the window finish painting
shot="$dir/screenshot.png"
if DISPLAY="$display" import -window root "$shot"; then
  tav_log "screenshot saved to $shot"
else
  tav_log "screenshot failed"
fi

tav_log "tavlog is running on $display (pid $app_pid); press Ctrl-C to stop it"
set +e
wait "$app_pid"
status=$?
set -e
app_pid=""
report_exit "$status"
exit "$status"
