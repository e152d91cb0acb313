#!/usr/bin/env bash
# Builds the game and runs it. Extra arguments go to the executable; with none,
# it opens the demo scene in a window (walk with WASD, drag to look), or, on a
# machine without a display, runs the sample scene headless for five seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival

data="${XDG_DATA_HOME:-$HOME/.local/share}/Survival"
if [[ $# -eq 0 ]]; then
  if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    set -- --scene Demo --data-dir "$data"
  else
    echo "run: no display; running the sample scene headless (pass arguments to choose)" >&2
    set -- --headless --scene Sample --run-for 5 --data-dir "$data"
  fi
fi
exec ./build/release/game/survival "$@"
