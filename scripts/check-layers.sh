#!/usr/bin/env bash
# The layering rules, checked (the build runs this on every build, so a file
# that reaches outside its layer fails the build):
#   1. each folder includes only the project folders its layer may use
#      (the table below; engine/core's private headers only from engine/core,
#      tests and benchmarks);
#   2. only desktop/ (and the window mode of the executable) includes SDL or GL;
#   3. Bullet stays behind engine/physics's private headers, and FFmpeg behind
#      engine/media's (and in desktop/), so no header that game code includes
#      brings a Bullet or FFmpeg type with it;
#   4. given a build without the window backend, its executable links neither;
#   5. emscripten's headers stay in web/ (the browser platform), the browser
#      build's own sources in engine/services, and the browser mode of the
#      executable.
# Usage: check-layers.sh [BUILD_DIR_WITHOUT_DESKTOP]
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders a layer may include, besides its own.
allowed_for() {
  local engine_base="engine/assets engine/input engine/core"
  case "$1" in
    engine/assets) echo "" ;;
    engine/input) echo "engine/assets" ;;
    engine/core) echo "engine/assets engine/input" ;;
    engine/scenario | engine) echo "engine/* engine" ;;
    # Mesh colliders take their shapes from the render module's primitives.
    engine/physics) echo "$engine_base engine/render" ;;
    # Video players show their pictures on a UI raw image.
    engine/media) echo "$engine_base engine/ui" ;;
    # Tweens, touch controls and state animations move and read UI elements.
    engine/tween | engine/touch | engine/animation) echo "$engine_base engine/ui" ;;
    # The local ad network's test ads are drawn as UI elements.
    engine/adview) echo "$engine_base engine/ui engine/services" ;;
    engine/*) echo "$engine_base" ;;
    desktop/*) echo "engine/* engine desktop/*" ;;
    # The browser platform, beside desktop/: only game/ may include it.
    web/*) echo "engine/* engine web/*" ;;
    kit) echo "engine/* engine" ;;
    ads) echo "engine/* engine kit crosspromo" ;;
    # The level controller pays the level script's hunger boost; gameplay
    # reports objectives and losses to the game manager.
    session) echo "engine/* engine kit ads survival" ;;
    survival) echo "engine/* engine kit session" ;;
    crosspromo) echo "engine/* engine kit" ;;
    # The ad views report to analytics and restart the interval through the
    # mediation wrapper, and are built by the manager.
    crosspromo/views) echo "engine/* engine kit ads crosspromo" ;;
    frontend) echo "engine/* engine kit ads session crosspromo" ;;
    tools/*) echo "engine/* engine kit" ;;
    *) echo "*" ;; # game/ ties everything together
  esac
}

# The layer of a file: engine/<module>, desktop/<part>, or the top folder.
layer_of() {
  local path="$1"
  case "$path" in
    engine/*/*) echo "$path" | cut -d/ -f1-2 ;;
    engine/*) echo "engine" ;;
    desktop/*/*) echo "$path" | cut -d/ -f1-2 ;;
    desktop/*) echo "desktop/window" ;;
    web/*) echo "web/platform" ;;
    tools/*) echo "$path" | cut -d/ -f1-2 ;;
    crosspromo/views/*) echo "crosspromo/views" ;;
    *) echo "$path" | cut -d/ -f1 ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=$(layer_of "$file")
  allowed=$(allowed_for "$layer")
  [[ "$allowed" == "*" ]] && continue
  while IFS= read -r included; do
    if [[ "$included" == private/* ]]; then
      [[ "$layer" == engine/core ]] && continue
      echo "check-layers: $file includes the core's private header $included" >&2
      status=1
      continue
    fi
    target=$(layer_of "$included")
    [[ "$target" == "$layer" ]] && continue
    [[ "$layer" == desktop/* && "$target" == desktop/* ]] && continue
    ok=0
    for pattern in $allowed; do
      # shellcheck disable=SC2053 # the patterns are globs on purpose
      [[ "$target" == $pattern ]] && ok=1 && break
    done
    if [[ $ok -eq 0 ]]; then
      echo "check-layers: $file ($layer) includes $included ($target), outside its layer" >&2
      status=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"((engine|desktop|web|kit|ads|session|survival|frontend|crosspromo|game|tools|private)[^"]*)".*/\1/p' "$file")
done < <(find engine desktop web kit ads session survival frontend crosspromo tools \
           \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
[[ $status -eq 0 ]] || exit 1

if grep -rnE '#include *[<"](SDL|epoxy/|GL/|GLES|EGL/)' engine kit session ads survival game \
     --include='*.h' --include='*.cpp' | grep -vE '^game/(WindowMode|main)\.(h|cpp):' ; then
  echo "check-layers: SDL or GL included outside desktop/ (lines above)" >&2
  exit 1
fi

physics_private='engine/physics/(PhysicsWorldState|ColliderShapes)\.h'
if grep -rnE '#include *[<"](bt[A-Z]|BulletCollision/|BulletDynamics/|LinearMath/)' engine kit session ads survival game \
     --include='*.h' --include='*.cpp' | grep -vE "^(engine/physics/[A-Za-z]+\.cpp|${physics_private}):" ; then
  echo "check-layers: Bullet included outside engine/physics's sources and private headers (lines above)" >&2
  exit 1
fi
if grep -rnE "#include *\"${physics_private}\"" engine kit session ads survival game \
     --include='*.h' --include='*.cpp' | grep -vE '^engine/physics/([A-Za-z]+\.cpp|ColliderShapes\.h):' ; then
  echo "check-layers: a private physics header is included outside engine/physics's sources (lines above)" >&2
  exit 1
fi

media_private='engine/media/(VideoDemuxer|FfmpegLibraries)\.h'
if grep -rnE '#include *[<"]lib(avformat|avcodec|avutil|swscale|swresample|avfilter|avdevice)/' engine kit session ads survival game \
     --include='*.h' --include='*.cpp' | grep -vE "^(engine/media/[A-Za-z]+\.cpp|${media_private}):" ; then
  echo "check-layers: FFmpeg included outside engine/media's sources and private headers, and desktop/ (lines above)" >&2
  exit 1
fi
if grep -rnE "#include *\"${media_private}\"" engine kit session ads survival game \
     --include='*.h' --include='*.cpp' | grep -vE "^(engine/media/[A-Za-z]+\.cpp|${media_private}):" ; then
  echo "check-layers: a private video header is included outside engine/media's sources and desktop/ (lines above)" >&2
  exit 1
fi

browser_sources='engine/services/(FetchTransport|HttpUrlReaderBrowser)\.cpp|game/BrowserMode\.cpp'
if grep -rnE '#include *[<"]emscripten' engine desktop kit session ads survival frontend crosspromo game tools \
     --include='*.h' --include='*.cpp' | grep -vE "^(${browser_sources}):" ; then
  echo "check-layers: emscripten included outside web/ and the browser build's own sources (lines above)" >&2
  exit 1
fi

if [[ $# -ge 1 ]]; then
  exe="$1/game/survival"
  if ldd "$exe" | grep -E 'SDL|libGL|libEGL|epoxy'; then
    echo "check-layers: $exe was built without the window backend but links the libraries above" >&2
    exit 1
  fi
fi
echo "check-layers: ok"
