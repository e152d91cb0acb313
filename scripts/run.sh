#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the executable; with none,
# it runs the sample scene headless for five seconds and prints its log.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival

if [[ $# -eq 0 ]]; then
  set -- --headless --scene Sample --run-for 5 --data-dir "${XDG_DATA_HOME:-$HOME/.local/share}/Survival"
fi
exec ./build/release/game/survival "$@"
