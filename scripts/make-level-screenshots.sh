#!/usr/bin/env bash
# Pictures of each level's first view (levels 1-5 and the survival round),
# landscape (1280x720) and portrait (720x1600), in the window on a virtual
# display, offline; small copies go to docs/screenshots/level-*.png, and the
# sky band's mean colour of each landscape picture is printed (the levels
# must differ in sky and light). Called by make-screenshots.sh; needs the
# dev build's survival and png_shrink.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/dev
work=$build/level-screens
rm -rf "$work"
mkdir -p "$work" docs/screenshots
offline=(--server http://127.0.0.1:9 --probe http://127.0.0.1:9/probe --eea-lookup http://127.0.0.1:9)
for shape in 1280x720 720x1600; do
  width=${shape%x*} height=${shape#*x}
  assets=$work/assets-$shape
  cp -r assets "$assets"
  window=(--window "$shape")
  prefix=level
  if (( height > width )); then
    sed -i 's/"ProjectOrientation": "Landscape"/"ProjectOrientation": "Portrait"/' \
      "$assets/Resources/Tamberworks/Playframe/PFKSettings.json"
    window+=(--portrait)
    prefix=portrait-level
  fi
  for level in 1 2 3 4 5 survival; do
    if [[ $level == survival ]]; then which=(--survival); else which=(--level "$level"); fi
    run=$work/$shape-$level
    mkdir -p "$run"
    (cd "$run" && xvfb-run -a -s "-screen 0 ${shape}x24" "$OLDPWD/$build/game/survival" \
       --assets "$OLDPWD/$assets" "${window[@]}" "${which[@]}" --seed 7 "${offline[@]}" \
       --scenario "$OLDPWD/tests/window/levels/LevelStart.scenario" --data-dir data --log-file game.log \
       >/dev/null 2>&1)
    if (( height > width )); then size=240; else size=640; fi
    "$build/tests/window/png_shrink" "$run/start.png" "docs/screenshots/$prefix-$level.png" "$size"
  done
done
python3 scripts/sky-colours.py "$work"/1280x720-*/start.png
