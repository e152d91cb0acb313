#!/usr/bin/env bash
# SIGINT (Ctrl-C) and SIGTERM end the game as its own quit does: it exits 0
# with the reason logged, and the save file it wrote is whole (a second start
# loads it without resetting anything). The game is started in the background
# of this non-interactive shell, where SIGINT arrives ignored, as it does for
# a game a script starts.
# Usage: StopSignals.sh SURVIVAL WORK [headless|window]   (window: run under xvfb-run)
set -euo pipefail
survival="$1"
work="$2"
mode="${3:-headless}"
rm -rf "$work" && mkdir -p "$work"

if [[ "$mode" == window ]]; then
  flags=(--window 320x240)
  ready="Window: first frame presented"
else
  flags=(--headless)
  ready="Session ready: "
fi

fail() {
  echo "StopSignals ($mode, SIG$signal): $*" >&2
  [[ -f "$log" ]] && cat "$log" >&2
  exit 1
}

for signal in INT TERM; do
  data="$work/$signal-data"
  log="$work/$signal.log"
  "$survival" "${flags[@]}" --scene Sample --data-dir "$data" --log-file "$log" >/dev/null 2>&1 &
  game=$!
  # The game is running its frames once it logs that it is ready (at most 60 s on a loaded machine).
  for _ in $(seq 600); do
    grep -qF "$ready" "$log" 2>/dev/null && break
    kill -0 "$game" 2>/dev/null || fail "the game exited before it was ready"
    sleep 0.1
  done
  grep -qF "$ready" "$log" || fail "the game never logged '$ready'"

  kill -s "$signal" "$game"
  for _ in $(seq 100); do
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$game" 2>/dev/null; then
    kill -KILL "$game"
    wait "$game" || true
    fail "the game was still running 10 s after the signal"
  fi
  status=0
  wait "$game" || status=$?
  ((status == 0)) || fail "the game exited with $status, not 0"
  grep -qF "Stopping: SIG$signal received" "$log" || fail "the log does not say why the game stopped"
  [[ -f "$data/SavedGame.json" ]] || fail "no save file was left"

  again="$work/$signal-again.log"
  "$survival" --headless --scene Sample --run-for 0.1 --data-dir "$data" --log-file "$again" >/dev/null 2>&1 ||
    fail "the second start failed"
  grep -qF "Game save file successfully loaded" "$again" || fail "the second start did not load the save"
  if grep -qF "Resetting your progress" "$again"; then fail "the second start found the save damaged"; fi
done
echo "StopSignals ($mode): SIGINT and SIGTERM each ended the game cleanly with its save kept"
