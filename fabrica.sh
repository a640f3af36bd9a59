#!/usr/bin/env bash
# Set-up, build and the two things people do: run the atlas, run the tests.
#   ./fabrica.sh run [fabrica options...]
#   ./fabrica.sh test
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libembree-dev nlohmann-json3-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libespeak-ng-dev espeak-ng-data
  libassimp-dev libmeshoptimizer-dev libtinygltf-dev python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  sox xdg-utils
  xvfb xauth
  fonts-noto-cjk fonts-lohit-deva python3-fonttools
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

case "${1:-}" in
  run)
    shift
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    exec build/release/fabrica "$@"
    ;;
  test)
    install_missing
    cmake --preset debug
    cmake --build --preset debug -j "$jobs"
    ctest --preset debug -j "$jobs"
    ;;
  *)
    echo "usage: ./fabrica.sh run [options] | ./fabrica.sh test" >&2
    exit 2
    ;;
esac
