#!/usr/bin/env bash
# Regenerates the README's screenshots (docs/screenshots/): runs the screen
# tests of a 16:9 landscape phone and a 20:9 portrait one beside the project
# server's demo (online: the ads in their slots) in the dev build (the front
# end in a window on a virtual display, its layouts checked by the rules every
# shape keeps) and keeps small copies of a few of their pictures: 640 pixels
# wide for landscape, 240 for portrait.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
cmake --preset dev >/dev/null
cmake --build --preset dev -j4 --target survival layout_probe layout_check png_shrink project_server_host project-server
ctest --test-dir "$build" -R '^survival\.FrontEndScreens\.(1280x720|720x1600)\.online$' --output-on-failure
mkdir -p docs/screenshots
for screen in mainmenu levels players gameplay; do
  "$build/tests/window/png_shrink" "$build/tests/window/screens-1280x720-online/$screen.png" \
    "docs/screenshots/$screen.png" 640
  "$build/tests/window/png_shrink" "$build/tests/window/screens-720x1600-online/$screen.png" \
    "docs/screenshots/portrait-$screen.png" 240
done
ls -l docs/screenshots
# Each level's first view, one row per level in the README.
bash scripts/make-level-screenshots.sh
