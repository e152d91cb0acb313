#!/usr/bin/env bash
# `bash scripts/run.sh --web [--host ADDRESS] [--port N]`: builds the browser
# build (scripts/build-web.sh) and the project server, and serves the page
# beside the demo's protocol on loopback (port 8080 unless given), its
# database and creatives in a temporary folder under build/ that goes when it
# stops (Ctrl-C). Prints the address to open. A phone on the same network
# reaches it when it listens on the machine's address instead (--host 0.0.0.0).
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1
port=8080
while [[ $# -gt 0 ]]; do
  case "$1" in
    --host) host=$2; shift 2 ;;
    --port) port=$2; shift 2 ;;
    *) echo "run --web: unknown option $1 (only --host ADDRESS and --port N)" >&2; exit 2 ;;
  esac
done

bash scripts/build-web.sh
cmake --preset release >/dev/null
cmake --build --preset release --target project-server

mkdir -p build/release
work=$(mktemp -d "$PWD/build/release/web-server.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT
echo "run --web: open http://$host:$port/ (add ?scene=GamePlay&level=1 and other flags by their long names)" >&2
# The server stops on Ctrl-C (SIGINT), as the trap then removes its folder.
./build/release/tools/project-server/project-server --demo --web build/web --host "$host" --port "$port" \
  --db "$work/server.db" --creatives "$work/creatives" --quiet
