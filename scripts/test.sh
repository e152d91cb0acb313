#!/usr/bin/env bash
# Builds and runs every test. With --asan, also under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs the system packages first.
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
