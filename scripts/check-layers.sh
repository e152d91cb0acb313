#!/usr/bin/env bash
# The layering rule, checked: only desktop/ (and the window tests) may include
# SDL or GL headers, and a build with the window backend off links neither;
# Bullet stays behind engine/physics's private headers, so no header that game
# code includes brings a Bullet type with it.
# Usage: check-layers.sh [BUILD_DIR_WITHOUT_DESKTOP]
set -euo pipefail
cd "$(dirname "$0")/.."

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

if [[ $# -ge 1 ]]; then
  exe="$1/game/survival"
  if ldd "$exe" | grep -E 'SDL|libGL|libEGL|epoxy'; then
    echo "check-layers: $exe was built without the window backend but links the libraries above" >&2
    exit 1
  fi
fi
echo "check-layers: ok"
