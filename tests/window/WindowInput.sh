#!/usr/bin/env bash
# Real X input reaches the game: on a virtual display, xdotool types and
# clicks into the demo's window as a player would (a key held and let go, a
# click on the button, a drag that turns the view, a drag of the on-screen
# stick, Escape to quit). The window must turn them into engine input (the
# recorded session shows each, with the pointer's y measured from the bottom),
# the button must see its click, and the recording must replay headless to the
# same click count and view: the stick's drag walks but does not look.
# Usage: WindowInput.sh SURVIVAL WORK_FOLDER   (run under xvfb-run)
set -euo pipefail
survival="$1"
work="$2"
rm -rf "$work" && mkdir -p "$work"

# The game logs its first frame once the scene is loaded and on screen; input
# sent from then on reaches it as a player's would, however slowly a loaded
# machine starts it.
"$survival" --scene Demo --window 1280x720 --record "$work/recorded.scenario" --run-for 60 \
  --data-dir "$work/data" --log-file "$work/window.log" &
game=$!

# Polls a condition until it holds; gives up when the game has exited or after 60 s.
wait_for() {
  local what="$1"
  shift
  for _ in $(seq 600); do
    "$@" && return 0
    kill -0 "$game" 2>/dev/null || { echo "WindowInput: the game exited before $what" >&2; exit 1; }
    sleep 0.1
  done
  echo "WindowInput: gave up waiting for $what" >&2
  exit 1
}
in_log() { grep -q "$1" "$work/window.log" 2>/dev/null; }

window=$(xdotool search --sync --onlyvisible --name "^Survival$" | head -1)
wait_for "the first frame" in_log "Window: first frame presented"
xdotool windowfocus --sync "$window"
xdotool keydown w keyup w
xdotool mousemove --window "$window" 1146 660 click 1
# The click's frame has run before the drags begin, so each gesture starts in a later frame.
wait_for "the click" in_log "Demo button clicked (1)"
xdotool mousemove --window "$window" 600 400 mousedown 1 mousemove --window "$window" 700 380 mouseup 1
# The stick's centre is 150 px from the window's left and bottom edges. It is
# held a moment, as a thumb would; nothing checked depends on how many frames
# that spans, since the replay repeats the recorded frames.
xdotool mousemove --window "$window" 150 570 mousedown 1 mousemove --window "$window" 150 490 \
  sleep 0.3 mouseup 1
xdotool key Escape
wait "$game"

fail() { echo "WindowInput: $*" >&2; cat "$work/recorded.scenario" >&2; exit 1; }
grep -q "Demo: Escape pressed, quitting" "$work/window.log" || fail "Escape did not reach the game"
grep -q "Demo button clicked (1)" "$work/window.log" || fail "the click did not reach the button"
for line in "press W" "release W" "pointer down 1146 60" "pointer up 1146 60" "look 100 20" \
  "pointer down 150 150" "pointer move 150 230" "look 0 80" "pointer up 150 230"; do
  grep -qx "$line" "$work/recorded.scenario" || fail "the recording lacks '$line'"
done

# The replay stops before Escape (which would end it early) and checks the end state.
sed '/Escape/,$d' "$work/recorded.scenario" > "$work/replay.scenario"
cat >> "$work/replay.scenario" <<'CHECKS'
wait 1 frame
expect text "Overlay/Label" == "Clicked 1 time"
expect field "Player" FirstPersonBody.Yaw == 15
expect field "Player" FirstPersonBody.Pitch == -3
CHECKS
"$survival" --headless --scene Demo --scenario "$work/replay.scenario" --data-dir "$work/replay-data"
