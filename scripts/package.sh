#!/usr/bin/env bash
# Builds the Debian package of the program in the normal build folder:
#   bash scripts/package.sh          → build/tavlog_<version>_<arch>.deb
#   bash scripts/package.sh --check  → the same, then checks it on this
#     machine: desktop-file-validate and lintian (errors fail), installs it
#     with apt-get, runs tavlog --version and a headless first start, and
#     removes it again, every installed file with it. Needs root.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) tav_log "usage: bash scripts/package.sh [--check]"; exit 2 ;;
esac

# dpkg-shlibdeps works out the package's library dependencies.
extra=(dpkg-dev file)
$check && extra+=(desktop-file-utils lintian)
tav_install_missing "${extra[@]}"
tav_build tavlog tavtool tavsim tavlog-manpages tavlog-changelog
rm -f "$TAV_BUILD_DIR"/tavlog_*.deb
(cd "$TAV_BUILD_DIR" && cpack -G DEB >/dev/null)
deb="$(ls "$TAV_BUILD_DIR"/tavlog_*.deb)"
tav_log "built $deb"
$check || exit 0

bash scripts/package-check.sh "$deb"
