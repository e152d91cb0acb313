#!/usr/bin/env bash
# Builds the third-party libraries the browser build links, for WebAssembly,
# once, into a cache outside the clone, and prints the prefix they are in.
#
# The sources are Debian's own source packages of the versions the desktop
# build uses (SDL2, SDL_mixer, Bullet) and mbedTLS for SHA-256 (OpenSSL does
# not build for wasm), fetched with a private apt configuration that adds
# deb-src lines for the archive this machine already uses; /etc/apt is left
# alone. apt checks each file against the signed Sources index; on top of
# that each .dsc must have the SHA-256 pinned below, so another upload of the
# same version is refused rather than built.
#
# Header-only libraries (nlohmann-json, fmt, CLI11, glm, stb) come from the
# installed Debian -dev packages, and GoogleTest from the sources libgtest-dev
# ships, all copied into the same prefix, so the wasm build never sees the
# host's /usr/include.
#
# Cache: ${SURVIVAL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/survival-web}/
# <name>-<version>/ per library (a finished one has a .done stamp), and the
# prefix assembled from them. Delete a folder to rebuild that library.
set -euo pipefail

CACHE=${SURVIVAL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/survival-web}
JOBS=${SURVIVAL_WEB_JOBS:-$(nproc)}
# emscripten's node scripts find Debian's node modules (acorn) only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# name, Debian source version, SHA-256 of its .dsc.
PINS=(
  "libsdl2 2.26.5+dfsg-1 95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136"
  "libsdl2-mixer 2.6.2+dfsg-2 ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0"
  "bullet 3.24+dfsg-2 ce142e57647b58d72a976d5dd1612da8e305fe7374a356db474c21af271498c3"
  "mbedtls 2.28.3-1 a8bf91b5ffb40654efb0ebe0c962ac1e87b8eed5e104880982eaa70dd4bb33e3"
)

here=$(cd "$(dirname "$0")" && pwd)
say() { echo "web-third-party: $*" >&2; }
emcc_version() { emcc --version | sed -n '1s/.* \([0-9][0-9.]*\)[ ~(].*/\1/p'; }
die() { say "$*"; exit 1; }

for tool in emcmake emmake emcc em++ emar dpkg-source apt-get; do
  command -v "$tool" >/dev/null || die "$tool is missing; run: bash scripts/install-deps.sh --web"
done

mkdir -p "$CACHE"

# The private apt configuration: the same archives as the machine's sources,
# as deb-src, with their own lists and download folders under the cache.
apt_dir="$CACHE/apt"
setup_apt() {
  [[ -f "$apt_dir/apt.conf" && -n "$(ls -A "$apt_dir/lists" 2>/dev/null | grep -v partial)" ]] && return
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  : >"$apt_dir/sources.list"
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    [[ -f "$f" ]] || continue
    case "$f" in
      *.sources) sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")" ;;
      *.list) sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")" ;;
    esac
  done
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::State::Lists "$apt_dir/lists";
Dir::Cache "$apt_dir/cache";
EOF
  say "reading the archive's source lists"
  APT_CONFIG="$apt_dir/apt.conf" apt-get update -qq >&2
}

# Fetches and unpacks one pinned source package into $1/src; refuses a .dsc
# whose digest is not the pinned one.
fetch() {
  local dir=$1 name=$2 version=$3 sha=$4
  [[ -d "$dir/src" ]] && return
  setup_apt
  rm -rf "$dir/dl" && mkdir -p "$dir/dl"
  (cd "$dir/dl" && APT_CONFIG="$apt_dir/apt.conf" apt-get source -qq --download-only "$name=$version" >&2) ||
    die "apt-get source $name=$version failed (is that version still in the archive?)"
  local dsc
  dsc=$(ls "$dir"/dl/*.dsc)
  local got
  got=$(sha256sum "$dsc" | cut -d' ' -f1)
  [[ "$got" == "$sha" ]] || die "$(basename "$dsc") has SHA-256 $got, not the pinned $sha: refused"
  dpkg-source --no-check -x "$dsc" "$dir/src.tmp" >&2 || die "dpkg-source could not unpack $dsc"
  # --no-check above: apt has checked every file against the signed index and
  # the .dsc against the pin; dpkg-source would want the uploader's key.
  mv "$dir/src.tmp" "$dir/src"
  rm -rf "$dir/dl"
}

PREFIX="$CACHE/prefix"
mkdir -p "$PREFIX/include" "$PREFIX/lib"

build_libsdl2() {
  local dir=$1
  # The configure checks' answers, known for this SDL and emscripten: without
  # them the configure alone takes minutes (a test compile and link per check).
  local checks="$here/web/sdl2-2.26.5-emscripten-$(emcc_version)-checks.cmake" preload=()
  [[ -f "$checks" ]] && preload=(-C "$checks")
  # Only what the game uses: video (the canvas and WebGL), events, audio,
  # timers. The other subsystems' configure checks are most of the time.
  emcmake cmake "${preload[@]}" -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_HIDAPI=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_FILESYSTEM=OFF \
    -DSDL_LOADSO=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF \
    -DSDL_CPUINFO=ON -DSDL_ATOMIC=ON -DSDL_FILE=ON >&2
  cmake --build "$dir/build" -j"$JOBS" >&2
  cmake --install "$dir/build" >&2
}

build_libsdl2_mixer() {
  local dir=$1
  # WAVE only: every sound of the game is 16-bit PCM.
  emcmake cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_FIND_ROOT_PATH="$CACHE/libsdl2-2.26.5+dfsg-1/install" \
    -DSDL2_DIR="$CACHE/libsdl2-2.26.5+dfsg-1/install/lib/cmake/SDL2" \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF >&2
  cmake --build "$dir/build" -j"$JOBS" >&2
  cmake --install "$dir/build" >&2
}

build_bullet() {
  local dir=$1
  # The three unity sources of the libraries the physics module links, the way
  # the desktop's libbullet-dev is laid out (headers under include/bullet).
  mkdir -p "$dir/build" "$dir/install/lib" "$dir/install/include/bullet"
  local unit
  for unit in btLinearMathAll btBulletCollisionAll btBulletDynamicsAll; do
    em++ -O2 -I"$dir/src/src" -c "$dir/src/src/$unit.cpp" -o "$dir/build/$unit.o" >&2 &
  done
  wait
  emar rcs "$dir/install/lib/libLinearMath.a" "$dir/build/btLinearMathAll.o"
  emar rcs "$dir/install/lib/libBulletCollision.a" "$dir/build/btBulletCollisionAll.o"
  emar rcs "$dir/install/lib/libBulletDynamics.a" "$dir/build/btBulletDynamicsAll.o"
  (cd "$dir/src/src" && find . -name '*.h' -exec cp --parents {} "$dir/install/include/bullet/" \;)
}

build_mbedtls() {
  local dir=$1
  # Only the crypto library (SHA-256); no programs, tests or TLS.
  emcmake cmake -S "$dir/src" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" -DENABLE_PROGRAMS=OFF -DENABLE_TESTING=OFF \
    -DUSE_SHARED_MBEDTLS_LIBRARY=OFF -DUSE_STATIC_MBEDTLS_LIBRARY=ON -DMBEDTLS_FATAL_WARNINGS=OFF >&2
  cmake --build "$dir/build" -j"$JOBS" --target mbedcrypto >&2
  mkdir -p "$dir/install/lib" "$dir/install/include"
  cp "$dir/build/library/libmbedcrypto.a" "$dir/install/lib/"
  cp -r "$dir/src/include/mbedtls" "$dir/src/include/psa" "$dir/install/include/"
}

build_gtest() {
  local dir=$1
  [[ -d /usr/src/googletest ]] || die "GoogleTest's sources (/usr/src/googletest, libgtest-dev) are missing"
  emcmake cmake -S /usr/src/googletest -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$dir/install" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON \
    -DCMAKE_CXX_FLAGS=-fexceptions >&2
  cmake --build "$dir/build" -j"$JOBS" >&2
  cmake --install "$dir/build" >&2
}

# Builds one library into its own folder unless its stamp says it is there.
one() {
  local name=$1 version=$2 sha=$3 builder=$4
  local dir="$CACHE/$name-$version"
  if [[ -f "$dir/.done" ]]; then return; fi
  local start=$SECONDS
  if [[ "$sha" != "-" ]]; then fetch "$dir" "$name" "$version" "$sha"; fi
  rm -rf "$dir/build" "$dir/install"
  say "building $name $version for wasm"
  "$builder" "$dir"
  touch "$dir/.done"
  say "$name $version built in $((SECONDS - start)) s"
}

for pin in "${PINS[@]}"; do
  read -r name version sha <<<"$pin"
  one "$name" "$version" "$sha" "build_${name//-/_}"
done
gtest_version=$(dpkg-query -W -f='${Version}' libgtest-dev 2>/dev/null || echo unknown)
one googletest "$gtest_version" - build_gtest

# The prefix: every library's install folder, and the header-only libraries
# of the installed Debian packages. Files already in place are left alone
# (cp -u, and a header folder is replaced only when it differs), so a second
# build on the same machine never sees a header half rewritten under it.
for pin in "${PINS[@]}" "googletest $gtest_version -"; do
  read -r name version _ <<<"$pin"
  cp -a -u "$CACHE/$name-$version/install/." "$PREFIX/"
done
for headers in nlohmann fmt CLI glm stb; do
  [[ -d /usr/include/$headers ]] || die "/usr/include/$headers is missing; run: bash scripts/install-deps.sh"
  if ! diff -rq "/usr/include/$headers" "$PREFIX/include/$headers" >/dev/null 2>&1; then
    rm -rf "${PREFIX:?}/include/$headers"
    cp -a "/usr/include/$headers" "$PREFIX/include/"
  fi
done
echo "$PREFIX"
