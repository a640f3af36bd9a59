#!/usr/bin/env bash
# Set-up, build and the things people do: run the atlas, run the tests, serve the web build.
#   ./fabrica.sh run [fabrica options...]
#   ./fabrica.sh test
#   ./fabrica.sh web [--lan] [--port N]
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
  libembree-dev nlohmann-json3-dev libsimdjson-dev
  libfreetype-dev libharfbuzz-dev libfontconfig-dev fonts-dejavu-core
  libpng-dev libespeak-ng-dev espeak-ng-data
  libassimp-dev libmeshoptimizer-dev libtinygltf-dev python3
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  sox xdg-utils
  libmeshoptimizer-dev
  xvfb xauth
  fonts-noto-cjk fonts-lohit-deva python3-fonttools
  clang libclang-rt-14-dev clang-format clang-tidy time
  emscripten libstb-dev chromium
)
# Only the web build and the browser test need these; without them the rest still builds.
web_packages=(emscripten libstb-dev chromium nodejs npm)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # Node.js runs the browser test; a machine may have its own (with npm inside), which Debian's
  # npm package would conflict with, so these two are asked for only when missing.
  command -v node >/dev/null 2>&1 || missing+=(nodejs)
  command -v npm >/dev/null 2>&1 || missing+=(npm)
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${missing[@]}"; then
    local core=()
    for p in "${missing[@]}"; do
      [[ " ${web_packages[*]} " == *" $p "* ]] || core+=("$p")
    done
    echo "web: the web toolchain could not be installed; building without it"
    [ ${#core[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 install -y --no-install-recommends "${core[@]}"
  fi
}

jobs=$(nproc 2>/dev/null || echo 2)

# The browser test's npm packages (Playwright, pngjs, three, three-mesh-bvh), as the lock file
# pins them; reinstalled only when the lock file changes.
npm_packages() {
  if ! command -v npm >/dev/null 2>&1; then
    echo "web: npm is missing, so the browser test will be skipped"
    return 0
  fi
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund --loglevel=error || echo "web: npm ci failed, so the browser test will be skipped"
  fi
}

# HarfBuzz for the web build: Debian has no WebAssembly build of it, so its source package is
# fetched once from the system's Debian mirror through a temporary apt configuration (its own
# deb-src line, lists and cache; the system's apt set-up is left as it is) and unpacked with
# Debian's patches. Without it the browser shapes text letter by letter.
web_harfbuzz() {
  local dest=build/web-deps/harfbuzz
  [ -f "$dest/src/harfbuzz.cc" ] && return 0
  command -v dpkg-source >/dev/null 2>&1 || { echo "web: no dpkg-source, so no HarfBuzz in the web build"; return 0; }
  local mirror="http://deb.debian.org/debian" suite="bookworm"
  local tmp
  tmp=$(mktemp -d)
  mkdir -p "$tmp/lists/partial" "$tmp/cache/archives/partial"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main" >"$tmp/sources.list"
  local apt=(apt-get -q -o Dir::Etc::SourceList="$tmp/sources.list" -o Dir::Etc::SourceParts=/dev/null
             -o Dir::State::Lists="$tmp/lists" -o Dir::Cache="$tmp/cache" -o Debug::NoLocking=1)
  if "${apt[@]}" update >/dev/null 2>&1 &&
     (cd "$tmp" && "${apt[@]}" source --download-only harfbuzz >/dev/null 2>&1) &&
     dpkg-source -x "$tmp"/harfbuzz_*.dsc "$tmp/harfbuzz" >/dev/null 2>&1; then
    mkdir -p build/web-deps
    rm -rf "$dest"
    mv "$tmp/harfbuzz" "$dest"
  else
    echo "web: Debian's harfbuzz source could not be fetched, so the browser shapes text letter by letter"
  fi
  rm -rf "$tmp"
}

# The WebAssembly build, its content from the native build folder given.
build_web() {
  if ! command -v emcc >/dev/null 2>&1; then
    echo "web: skipped, Emscripten (Debian package emscripten) is not installed"
    return 0
  fi
  web_harfbuzz
  cmake --preset web -DFABRICA_CONTENT_BUILD="$PWD/$1" >/dev/null
  cmake --build --preset web -j "$jobs"
}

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
    build_web build/debug
    npm_packages
    ctest --preset debug -j "$jobs"
    ;;
  web)
    shift
    install_missing
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    command -v emcc >/dev/null 2>&1 || { echo "web: Emscripten (Debian package emscripten) is not installed" >&2; exit 1; }
    build_web build/release
    exec node platform/web/serve.mjs build/web/site "$@"
    ;;
  *)
    echo "usage: ./fabrica.sh run [options] | ./fabrica.sh test | ./fabrica.sh web [--lan] [--port N]" >&2
    exit 2
    ;;
esac
