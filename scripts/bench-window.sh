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
# BASELINE_BUILD names a release build folder of the build before (made from
# an earlier commit with the same targets): its gameplay bench runs first, on
# every core and then on two, and the frames per second it measures are the
# baseline of this build's run right after (instead of BASELINE_FPS); and a
# screenshot of the gameplay scene at High from each build, on the simulated
# clock so both show the same moment, is compared (mean absolute difference).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival bare_window splash_window window_startup_bench video_open_bench window_effects_bench window_gameplay_bench screenshot_difference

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
# The baseline build's frames per second, Low,Medium,High, from its gameplay bench's output.
fps_of() { sed -n 's/^goal fps_\(Low\|Medium\|High\) = \([0-9.]*\).*/\2/p' | paste -sd, -; }
gameplay() { # BENCH [taskset cores] ; prints its output
  local bench="$1" cores="${2:-}"
  local pin=()
  [ -n "$cores" ] && pin=(taskset -c "$cores")
  "${pin[@]}" xvfb-run -a -s "-screen 0 1280x720x24" "$bench" assets "${PACING_SECONDS:-6}" "${@:3}"
}
ours=./build/release/bench/window/window_gameplay_bench
# WIDE_CORES (a taskset list, say 0-3) narrows the first run from every core, on a shared machine.
for cores in "${WIDE_CORES:-}" 0,1; do
  label="every core ($(nproc))"
  [ -n "$cores" ] && label="cores $cores (taskset -c $cores)"
  baseline_fps=(${BASELINE_FPS:+"$BASELINE_FPS"})
  if [ -n "${BASELINE_BUILD:-}" ]; then
    echo "== gameplay, baseline build, $label"
    gameplay "$BASELINE_BUILD/bench/window/window_gameplay_bench" "$cores" | tee "$data/baseline.txt"
    baseline_fps=("$(fps_of <"$data/baseline.txt")")
    echo "baseline fps (Low,Medium,High): ${baseline_fps[0]}"
  fi
  echo "== gameplay, $label"
  gameplay "$ours" "$cores" "${baseline_fps[@]}"
done
if [ -n "${BASELINE_BUILD:-}" ]; then
  echo "== the look at High: a gameplay screenshot of each build, the same frame"
  for build in "$BASELINE_BUILD" ./build/release; do
    name=$([ "$build" = ./build/release ] && echo after || echo before)
    mkdir -p "$data/$name"
    xvfb-run -a -s "-screen 0 1280x720x24" "$build/game/survival" --scene GamePlay --window 1280x720 \
      --run-for "${LOOK_SECONDS:-3}" --data-dir "$data/$name" --screenshot "$data/$name.png" >/dev/null 2>&1
  done
  ./build/release/bench/window/screenshot_difference "$data/before.png" "$data/after.png"
  if [ -n "${KEEP_SCREENSHOTS:-}" ]; then cp "$data/before.png" "$data/after.png" "$KEEP_SCREENSHOTS/"; fi
fi
