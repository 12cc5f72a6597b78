# shellcheck shell=bash
# Shared helpers of the set-up scripts. Sourced, not run.
# Sets TAV_ROOT to the repository root, whatever the caller's working folder.

TAV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TAV_BUILD_DIR="${TAV_BUILD_DIR:-$TAV_ROOT/build}"

# Packages needed to build, test and run the program.
TAV_PACKAGES=(
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev qt6-svg-dev
  qt6-image-formats-plugins gstreamer1.0-plugins-good
  cmake ninja-build g++ xvfb xauth imagemagick
  xplanet-images hamradio-files
)

tav_log() { printf '[%s] %s\n' "$(basename "$0" .sh)" "$*" >&2; }

# tav_install_missing [extra packages...]
# Installs whatever of TAV_PACKAGES and the extra packages is not installed yet.
# A machine that has everything never touches apt.
tav_install_missing() {
  local missing=() pkg status
  for pkg in "${TAV_PACKAGES[@]}" "$@"; do
    status="$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)"
    if [[ "$status" != "install ok installed" ]]; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  tav_log "installing: ${missing[*]}"
  local sudo=()
  if ((EUID != 0)); then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      tav_log "missing packages and not root (no sudo): ${missing[*]}"
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Extra CMake options for tav_build (the test script's sanitized run sets some).
TAV_CMAKE_OPTIONS=()

# tav_build [targets...]: configures and builds in TAV_BUILD_DIR (all targets by default).
# Warnings are errors in CI (CI set and not "false"), or when TAV_WERROR=ON.
tav_build() {
  local jobs targets=() werror=OFF
  jobs="${TAV_JOBS:-$(nproc 2>/dev/null || echo 2)}"
  if (($# > 0)); then
    targets=(--target "$@")
  fi
  if [[ -n "${CI:-}" && "${CI:-}" != false ]]; then
    werror=ON
  fi
  werror="${TAV_WERROR:-$werror}"
  cmake -S "$TAV_ROOT" -B "$TAV_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAV_WERROR="$werror" "${TAV_CMAKE_OPTIONS[@]}" >/dev/null
  cmake --build "$TAV_BUILD_DIR" --parallel "$jobs" "${targets[@]}"
}
