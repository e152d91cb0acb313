#!/usr/bin/env bash
# The project server under load: its optimised build against a server of the
# same HTTP library answering a constant text, measured in the same run
# (200 clients by default), then beside 1,000 idle and 300 slow connections
# (see docs/project-server.md). Everything stays on
# loopback and every round is bounded in time. Options go to the load tool
# (--clients, --seconds, --rounds, --threads, --idle, --slow).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target project-server-load
exec ./build/release/tools/project-server/project-server-load "$@"
