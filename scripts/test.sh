#!/usr/bin/env bash
# Builds and runs every test. With --asan, also under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build without the window backend, which
# also shows that build needs no SDL or GL. Then the browser build's tests
# (scripts/test-web.sh: the engine's suites as wasm under node, the page in
# headless Chromium). Installs the system packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

presets=(dev)
[[ "${1:-}" == "--asan" ]] && presets+=(asan)

for preset in "${presets[@]}"; do
  echo "== ${preset}: configure, build, test"
  cmake --preset "${preset}"
  cmake --build --preset "${preset}"
  ctest --preset "${preset}"
done
if [[ " ${presets[*]} " == *" asan "* ]]; then
  bash scripts/check-layers.sh build/asan
else
  bash scripts/check-layers.sh
fi

# The browser build and its tests, with the desktop build's project server.
bash scripts/test-web.sh
