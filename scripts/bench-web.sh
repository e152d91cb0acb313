#!/usr/bin/env bash
# The browser build against the desktop build, in one run on this machine:
#   - the download, gzipped (wasm + js + data; the goal is at most 3 MB);
#   - the first presented frame after navigation, warm, against the desktop
#     build's first frame after launch under Xvfb (goal: at most 1.5x);
#   - frames per second of level 1 at 390x844 CSS pixels x devicePixelRatio 3
#     in headless Chromium (SwiftShader) against the desktop build drawing the
#     same 1170x2532 pixels under Xvfb (Mesa's software rasteriser), with the
#     engine's and the drawing's shares of the frame (goal: at least 0.8x).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build-web.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target survival project-server >/dev/null
export SURVIVAL_PROJECT_SERVER="$PWD/build/release/tools/project-server/project-server"

echo "== download (gzip -9)"
total=0
for file in survival.wasm survival.js survival.data index.html page.js page.css; do
  raw=$(stat -c %s "build/web/$file")
  packed=$(gzip -9 -c "build/web/$file" | wc -c)
  total=$((total + packed))
  printf '%-14s %9d bytes, %9d gzipped\n' "$file" "$raw" "$packed"
done
printf 'all            %9d bytes gzipped (%.2f MB; goal 3 MB)\n' "$total" "$(echo "$total / 1048576" | bc -l)"

echo "== the browser build (headless Chromium, SwiftShader)"
browser=$(node tests/web/bench.mjs)
echo "$browser"
value() { echo "$browser" | sed -n "s/^$1 //p"; }

echo "== the desktop build (Xvfb, Mesa)"
export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# One virtual display for every desktop run, so its start-up is not counted;
# the launch instant is taken on the monotonic clock just before the game starts.
xvfb-run -a -s "-screen 0 1170x2532x24" bash -c '
  data=$1 runs=$2 seconds=$3
  for _ in $(seq "$runs"); do
    rm -rf "$data/first" && mkdir -p "$data/first"
    SURVIVAL_LAUNCH_NS=$(python3 -c "import time; print(time.monotonic_ns())") \
      ./build/release/game/survival --scene MainMenu --run-for 0.5 --data-dir "$data/first" 2>/dev/null |
      sed -n "s/^first-frame-ns //p"
  done >"$data/firsts"
  ./build/release/game/survival --scene GamePlay --level 1 --window 1170x2532 --run-for "$seconds" \
    --data-dir "$data/fps" --log-file "$data/fps.log" >/dev/null 2>&1
' bench "$data" "${RUNS:-5}" "${FPS_SECONDS:-10}"
desktop_first_ms=$(sort -n "$data/firsts" | awk '{a[NR]=$1} END {print a[int((NR+1)/2)] / 1e6}')
echo "desktop-first-frame-ms $desktop_first_ms"
grep -F "Window:" "$data/fps.log" | tail -1
desktop_fps=$(sed -n 's/.*frames, \([0-9.]*\) fps.*/\1/p' "$data/fps.log" | tail -1)

echo "== ratios"
awk -v b="$(value browser-first-frame-warm-ms)" -v d="$desktop_first_ms" \
  'BEGIN { printf "first frame, warm: browser %.1f ms / desktop %.1f ms = %.2fx (goal <= 1.5x)\n", b, d, b / d }'
awk -v b="$(value browser-level1-fps)" -v d="$desktop_fps" \
  'BEGIN { printf "level 1 at 1170x2532 px: browser %.1f fps / desktop %.1f fps = %.2fx (goal >= 0.8x)\n", b, d, b / d }'
