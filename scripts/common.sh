#!/usr/bin/env bash
# Shared set-up for scripts/play and scripts/test: installs what is missing, then configures.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libbullet-dev libsqlite3-dev libvorbis-dev
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0
  fonts-dejavu-core fonts-noto-core
)

# The browser build (scripts/web): emscripten, tcl for SQLite's amalgamation, ccache, the header-only
# libraries and the fonts; its test adds WEB_TEST_PACKAGES. Node.js and npm come from the
# machine when it has them.
WEB_TEST_PACKAGES=(chromium)
WEB_PACKAGES=(
  emscripten tcl ccache
  nlohmann-json3-dev libglm-dev libstb-dev libfmt-dev libgl-dev libegl-dev fonts-dejavu-core
)

# install_missing_packages [PACKAGE...]: the given ones, else the build's list.
install_missing_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# unreachable_in LOG: true when a failed download's log says the network or the registry could not
# be reached (as opposed to a package that does not exist, or a build that failed).
unreachable_in() {
  grep -qiE 'Failed to fetch|Temporary failure resolving|Could not resolve|Unable to connect|Network is unreachable|Connection (failed|timed out|refused)|ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH' "$1"
}

jobs_count() {
  nproc 2>/dev/null || echo 2
}

# True when the long forms of the heavy stages are asked for (NETKICK_LONG=1, by hand).
# CI leaves it unset and runs each stage's short form.
long_form() {
  [ "${NETKICK_LONG:-0}" = 1 ]
}

# stage NAME COMMAND...: runs one stage and prints how long it took at its end, so a stage that
# grows slower shows in every log. The command runs under set -e as it would on its own line.
# A script that runs stages sets `trap finish_stages EXIT`: it marks a stage that failed and
# prints every stage's time once more at the end.
STAGE_TIMES=()
STAGE_NAME=""
stage() {
  STAGE_NAME="$1"
  STAGE_START=$SECONDS
  shift
  echo "==> $STAGE_NAME"
  "$@"
  end_stage
}

# A stage's command may set STAGE_NOTE to have a word said beside its time (e.g. that it skipped).
STAGE_NOTE=""
end_stage() {
  local took=$((SECONDS - STAGE_START)) line note="${1:-$STAGE_NOTE}"
  line="$(printf '%-24s %3dm%02ds' "$STAGE_NAME" $((took / 60)) $((took % 60)))"
  if [ -n "$note" ]; then line="$line  ($note)"; fi
  STAGE_TIMES+=("$line")
  echo "<== $line"
  STAGE_NAME=""
  STAGE_NOTE=""
}

finish_stages() {
  local status=$?
  if [ -n "$STAGE_NAME" ]; then
    if [ $status -ne 0 ]; then end_stage "failed, exit $status"; else end_stage "stopped"; fi
  fi
  if [ ${#STAGE_TIMES[@]} -gt 0 ]; then
    echo "Stage times:"
    printf '  %s\n' "${STAGE_TIMES[@]}"
    printf '  %-24s %3dm%02ds\n' "all" $((SECONDS / 60)) $((SECONDS % 60))
  fi
  return $status
}

# configure_and_build PRESET [build arguments, e.g. --target netkick]
configure_and_build() {
  local preset="$1"
  shift
  if [ ! -f "build/$preset/build.ninja" ]; then
    cmake --preset "$preset"
  fi
  cmake --build --preset "$preset" -j "$(jobs_count)" "$@"
}
