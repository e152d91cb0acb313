#!/usr/bin/env bash
# Regenerates the README's screenshots (docs/screenshots/): runs the landscape
# screen test in the dev build (the front end in a window on a virtual
# display, checked where its layout puts things) and keeps 640-pixel-wide
# copies of a few of its pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
cmake --preset dev >/dev/null
cmake --build --preset dev -j4 --target survival layout_probe png_shrink scenario_host
ctest --test-dir "$build" -R '^survival\.FrontEndScreens\.landscape$' --output-on-failure
shots="$build/tests/window/screens-landscape"
mkdir -p docs/screenshots
for screen in mainmenu levels players gameplay; do
  "$build/tests/window/png_shrink" "$shots/$screen.png" "docs/screenshots/$screen.png" 640
done
ls -l docs/screenshots
