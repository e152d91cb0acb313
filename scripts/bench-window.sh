#!/usr/bin/env bash
# Window benchmarks on a virtual display with Mesa's software rasteriser:
#  - frames per second of the demo scene at 1280x720 (LP_NUM_THREADS=2), its
#    draw calls per frame and the engine's share of the frame time;
#  - time from process start to the first presented frame of the splash,
#    against the least program drawing the same splash (goal <= 1.15x) and a
#    bare SDL2 + OpenGL ES 3 window (goal <= 1.5x), measured in the same run;
#  - frame times around opening and playing a 1280x720 video.
#  - the environment effects (swaying grass and trees, clouds, the billboarded
#    sign): draw calls and frame time of the demo with each on, against none;
#  - frame pacing in the gameplay scene (median and 99th-percentile frame
#    time after the first second; goal p99 <= 2x the median on two cores),
#    frames per second at Low, Medium, High (goal >= 1.5x BASELINE_FPS, a
#    comma-separated Low,Medium,High of the build before), our own CPU cost of
#    a frame at each level, and the peak resident memory of that run (goal
#    <= 150 MB; anonymous pages <= 60 MB); once on every core and once
#    pinned to two (taskset -c 0,1).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival bare_window splash_window window_startup_bench video_open_bench window_effects_bench window_gameplay_bench

export LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy
seconds="${FPS_SECONDS:-10}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/game/survival --scene Demo --window 1280x720 \
  --run-for "$seconds" --data-dir "$data" --log-file "$data/fps.log" >/dev/null 2>&1
grep -F "Window:" "$data/fps.log"
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/window/window_startup_bench \
  ./build/release/game/survival ./build/release/bench/window/splash_window \
  ./build/release/bench/window/bare_window assets "${RUNS:-15}"
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/window/video_open_bench
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/window/window_effects_bench assets "${FRAMES:-120}"
baseline_fps=(${BASELINE_FPS:+"$BASELINE_FPS"})
echo "== gameplay, every core ($(nproc))"
xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/window/window_gameplay_bench assets \
  "${PACING_SECONDS:-6}" "${baseline_fps[@]}"
echo "== gameplay, two cores (taskset -c 0,1)"
taskset -c 0,1 xvfb-run -a -s "-screen 0 1280x720x24" ./build/release/bench/window/window_gameplay_bench assets \
  "${PACING_SECONDS:-6}" "${baseline_fps[@]}"
