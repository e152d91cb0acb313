#!/usr/bin/env bash
# Builds the game and runs it beside the local project server: the demo
# server starts on a free loopback port, its database and creatives in a
# temporary folder under build/, and the game is pointed at it (project
# server, connectivity probe and region lookup); the server is stopped and
# its folder removed when the game exits. Ctrl-C (or SIGTERM to this script)
# stops both: the game first, which quits as the player's quit does, keeping
# its save, then the server. `--offline` (first)
# runs the game without a server. Extra arguments go to the executable; with
# none, it opens the game at its splash screen in a window, or, on a machine
# without a display, runs the same game headless for ten seconds (a first
# start creates the save file). `--scene Demo` opens the engine's demo scene.
# `--web` (first) serves the browser build instead (scripts/serve-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" == "--web" ]]; then
  shift
  exec bash scripts/serve-web.sh "$@"
fi

offline=0
if [[ "${1:-}" == "--offline" ]]; then
  offline=1
  shift
fi

bash scripts/install-deps.sh
cmake --preset release >/dev/null
if ((offline)); then
  cmake --build --preset release --target survival
else
  cmake --build --preset release --target survival project-server
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/Survival"
if [[ $# -eq 0 ]]; then
  if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
    set -- --data-dir "$data"
  else
    echo "run: no display; running the game headless for ten seconds (pass arguments to choose)" >&2
    set -- --headless --run-for 10 --data-dir "$data"
  fi
fi
game=./build/release/game/survival
if ((offline)); then
  exec "$game" "$@"
fi

work=$(mktemp -d "$PWD/build/release/run-server.XXXXXX")
server_pid=""
game_pid=""
# The game first, so it never runs on against a server that is gone.
stop_both() {
  local pid
  for pid in "$game_pid" "$server_pid"; do
    if [[ -n "$pid" ]]; then
      kill -TERM "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap stop_both EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The demo's project is the game's own (number, platform and signature read
# from the shipped settings record), so the game talks to it as it is.
./build/release/tools/project-server/project-server --demo --port 0 --db "$work/server.db" \
  --creatives "$work/creatives" >"$work/server.out" 2>"$work/requests.log" &
server_pid=$!
url=""
for _ in $(seq 300); do
  url=$(sed -n 's|^project-server: serving the .* on \(http://[^ ]*\).*|\1|p' "$work/server.out")
  [[ -n "$url" ]] && break
  if ! kill -0 "$server_pid" 2>/dev/null; then
    cat "$work/server.out" "$work/requests.log" >&2
    echo "run: the project server did not start; 'bash scripts/run.sh --offline' runs without it" >&2
    exit 1
  fi
  sleep 0.1
done
if [[ -z "$url" ]]; then
  echo "run: the project server did not start within 30 s" >&2
  exit 1
fi
grep '^demo: ready' "$work/server.out" >&2 || true
echo "run: the demo project server serves on $url (requests logged in $work/requests.log while it runs)" >&2

# Flags the caller gave win; the server's addresses fill in the rest.
server_flags=()
for flag in --server --probe --eea-lookup; do
  given=0
  for arg in "$@"; do
    [[ "$arg" == "$flag" || "$arg" == "$flag="* ]] && given=1
  done
  if ((!given)); then
    case "$flag" in
      --server | --eea-lookup) server_flags+=("$flag" "$url") ;;
      --probe) server_flags+=("$flag" "$url/probe") ;;
    esac
  fi
done
# In the background, so this script's traps run as soon as a signal comes
# (bash runs them only after a foreground command ends) and stop it too.
"$game" "$@" "${server_flags[@]}" &
game_pid=$!
status=0
wait "$game_pid" || status=$?
game_pid=""
exit "$status"
