#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# The README commands and CI both call this script, so the list lives here only.
set -euo pipefail

# With --headless, only what the build without the window backend needs; with
# --fuzz, also what scripts/fuzz.sh needs.
PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  # The layer check (scripts/check_layers.py), which every build runs.
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev libssl-dev
  libbullet-dev
  libcurl4-openssl-dev
  # Benchmarks only: the curl program the HTTP client is compared with.
  curl
  # Tests only: the loopback HTTP server the HTTP client's tests talk to.
  libcpp-httplib-dev
  # Video: the core reads MP4 headers with libavformat and loads all four
  # libraries (libswscale for the window's pictures) from one table, so it
  # needs all their headers; the tests make their clips with the ffmpeg program.
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  # The local project server: HTTP, its two stores (and a PostgreSQL server
  # for the tests of the second), stb to draw the demo's pictures.
  libsqlite3-dev libpq-dev postgresql libstb-dev
)
# The window backend (SDL2 window and sound, OpenGL ES through libepoxy, stb
# for images and fonts) and its tests (a
# virtual X display with Mesa's software rasteriser, and xdotool to type and
# click into the window as a player would).
DESKTOP_PACKAGES=(
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 libglx-mesa0 libgles-dev xdotool
  # The project server's demo makes its short videos with the ffmpeg program
  # (without it the demo has pictures only).
  ffmpeg
)

# The browser build (scripts/build-web.sh) and its tests: emscripten (clang
# for wasm, with its own libc++ and node scripts), dpkg-dev to unpack the
# Debian source packages scripts/web-third-party.sh builds for wasm, Chromium
# for the browser tests, and node with npm for their driver (tests/web).
WEB_PACKAGES=(emscripten dpkg-dev xz-utils chromium nodejs)

# Only for fuzzing sessions (scripts/fuzz.sh): clang and its libFuzzer and
# sanitizer runtimes. The normal builds and CI need neither.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

always=""
headless=""
fuzz=""
web=""
for arg in "$@"; do
  case "$arg" in
    --always) always=1 ;;
    --headless) headless=1 ;;
    --fuzz) fuzz=1 ;;
    --web) web=1 ;;
    *) echo "install-deps: unknown option $arg" >&2; exit 2 ;;
  esac
done
[[ -z "$headless" ]] && PACKAGES+=("${DESKTOP_PACKAGES[@]}")
[[ -n "$fuzz" ]] && PACKAGES+=("${FUZZ_PACKAGES[@]}")
if [[ -n "$web" ]]; then
  PACKAGES+=("${WEB_PACKAGES[@]}")
  # Debian's npm, unless node came with its own (another node package
  # conflicts with Debian's npm).
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

# The browser tests' driver from npm, at the versions package-lock.json pins.
install_web_node_modules() {
  [[ -n "$web" ]] || return 0
  local here
  here=$(cd "$(dirname "$0")/.." && pwd)
  if [[ ! -d "$here/tests/web/node_modules/puppeteer-core" || -n "${CI:-}" ]]; then
    (cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# CI always refreshes and installs, so a missing entry in the list shows up there.
if [[ ${#missing[@]} -eq 0 && -z "${CI:-}" && -z "$always" ]]; then
  echo "install-deps: all ${#PACKAGES[@]} packages present"
  install_web_node_modules
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: missing packages: ${missing[*]:-none}" >&2
  echo "Run as root:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${PACKAGES[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${PACKAGES[@]}"
install_web_node_modules
