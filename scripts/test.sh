#!/usr/bin/env bash
# shellcheck disable=SC2119  # the helpers take optional extra packages/targets
# Installs what is missing, builds everything and runs every test.
# With --sanitize, does the same in a second build folder (build-sanitize)
# where everything is built with AddressSanitizer and UndefinedBehaviorSanitizer
# (TAV_SANITIZE), without the benchmarks.
# Exits with the status of ctest.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"

case "${1:-}" in
  "") ;;
  --sanitize)
    TAV_BUILD_DIR="${TAV_SANITIZE_BUILD_DIR:-$TAV_ROOT/build-sanitize}"
    TAV_CMAKE_OPTIONS=(-DTAV_SANITIZE=ON -DTAV_BUILD_BENCH=OFF)
    ;;
  *)
    tav_log "usage: bash scripts/test.sh [--sanitize]"
    exit 2
    ;;
esac

tav_install_missing
tav_build

set +e
ctest --test-dir "$TAV_BUILD_DIR" --output-on-failure -j "${TAV_TEST_JOBS:-2}"
status=$?
set -e
exit "$status"
