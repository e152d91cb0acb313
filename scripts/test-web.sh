#!/usr/bin/env bash
# The browser build's tests: the engine's headless suites compiled to wasm and
# run under node (ctest --preset web), then the page in headless Chromium
# with a phone's viewport and real touch events, beside the project server
# (tests/web, node's test runner). Screenshots of each step land in
# build/web-build/browser-tests/. Builds what it needs first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
echo "== web: the engine's suites as wasm under node"
cmake --build --preset web ${SURVIVAL_WEB_JOBS:+-j"$SURVIVAL_WEB_JOBS"}
ctest --preset web

echo "== web: the page in headless Chromium"
cmake --preset dev >/dev/null
cmake --build --preset dev --target project-server survival
rm -rf build/web-build/browser-tests
SURVIVAL_PROJECT_SERVER="$PWD/build/dev/tools/project-server/project-server" \
SURVIVAL_DESKTOP_GAME="$PWD/build/dev/game/survival" \
SURVIVAL_WEB_PAGE="$PWD/build/web" \
  node --test --test-concurrency=1 tests/web/
