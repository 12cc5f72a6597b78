#!/usr/bin/env bash
# Checks a built package on this machine (root, Debian 12): the desktop entry
# validates, lintian finds no error, the package installs with apt-get, the
# program runs from the menu's command with a first start in a fresh home,
# and removing the package removes every file it installed.
#   bash scripts/package-check.sh build/tavlog_<version>_<arch>.deb
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
deb="$(realpath "$1")"
fail() { tav_log "FAIL: $*"; exit 1; }

desktop-file-validate "$TAV_ROOT/packaging/tavlog.desktop" || fail "desktop-file-validate"
lintian_out="$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)"
printf '%s\n' "$lintian_out" | sed 's/^/[lintian] /' >&2
if grep -q '^E:' <<<"$lintian_out"; then
  fail "lintian reports errors"
fi

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "$deb" >/dev/null || fail "apt-get install"
trap 'apt-get remove -y -qq tavlog >/dev/null 2>&1 || true' EXIT
mapfile -t files < <(dpkg -L tavlog | while read -r f; do [[ -f "$f" ]] && echo "$f"; done)
((${#files[@]} > 10)) || fail "the package lists only ${#files[@]} files"

version="$(dpkg-query -W -f='${Version}' tavlog)"
tavlog --version | grep -qF "$version" || fail "tavlog --version does not print $version"
[[ -f /usr/share/tavlog/help/index.html && -f /usr/share/tavlog/help/first-steps.html ]] || fail "help not installed"
[[ -x /usr/bin/tavtool && -x /usr/bin/tavsim ]] || fail "tools not installed"

# A first start in a fresh home: the user's folder appears with its settings
# file, nothing is written under /usr/share/tavlog or the working folder, and
# SIGTERM ends the program cleanly.
home="$(mktemp -d /tmp/tavlog-home.XXXXXX)"
work="$(mktemp -d /tmp/tavlog-cwd.XXXXXX)"
listing() { find /usr/share/tavlog -printf '%p %s %T@\n' | sort; }
before="$(listing)"
mkdir -m 700 "$home/run"
(cd "$work" && exec env -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen \
  tavlog --port 45123 >"$home/out.log" 2>&1) &
app=$!
for _ in $(seq 150); do
  [[ -f "$home/.local/share/tavlog/tavlog.ini" ]] && break
  sleep 0.2
done
[[ -f "$home/.local/share/tavlog/tavlog.ini" ]] || { kill "$app" 2>/dev/null; cat "$home/out.log" >&2; fail "no settings file in the user's folder"; }
sleep 2 # the start-up finishes: its folders are made
kill -TERM "$app"
wait "$app" || fail "tavlog did not end cleanly on SIGTERM"
[[ -z "$(ls -A "$work")" ]] || fail "the first start wrote into the working folder: $(ls -A "$work")"
[[ "$(listing)" == "$before" ]] || fail "the first start wrote under /usr/share/tavlog"
grep -q '^\[' "$home/.local/share/tavlog/tavlog.ini" || fail "the settings file holds no section"
rm -rf "$home" "$work"

apt-get remove -y -qq tavlog >/dev/null || fail "apt-get remove"
trap - EXIT
left=()
for f in "${files[@]}"; do [[ -e "$f" ]] && left+=("$f"); done
((${#left[@]} == 0)) || fail "left after removal: ${left[*]}"
tav_log "package checked: $deb ($version, ${#files[@]} files)"
