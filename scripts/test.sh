#!/usr/bin/env bash
# shellcheck disable=SC2119  # the helpers take optional extra packages/targets
# Installs what is missing, builds everything and runs every test.
# Exits with the status of ctest.
set -euo pipefail
# shellcheck source=scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
cd "$TAV_ROOT"

tav_install_missing
tav_build

set +e
ctest --test-dir "$TAV_BUILD_DIR" --output-on-failure -j "${TAV_TEST_JOBS:-2}"
status=$?
set -e
exit "$status"
