#!/usr/bin/env bash
# Builds the game for the browser into build/web/: our page (index.html,
# page.js, page.css) and the game (survival.js, survival.wasm, survival.data).
# Installs what it needs first (scripts/install-deps.sh --web) and builds the
# third-party libraries for wasm once into a cache outside the clone
# (scripts/web-third-party.sh). SURVIVAL_WEB_JOBS limits the parallel
# compilations (default: as many as ninja and nproc choose). Serve the folder with
#   project-server --demo --web build/web      (or: bash scripts/run.sh --web)
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --web
# emscripten's node scripts find Debian's node modules (acorn) only here.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

prefix=$(bash scripts/web-third-party.sh)
cmake --preset web -DSURVIVAL_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web --target survival ${SURVIVAL_WEB_JOBS:+-j"$SURVIVAL_WEB_JOBS"}

rm -rf build/web
cp -r build/web-build/page build/web
echo "build-web: the page is in build/web/ ($(du -sh build/web | cut -f1)); serve it with"
echo "  bash scripts/run.sh --web"
