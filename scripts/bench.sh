#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them; each prints its ratio to a
# baseline measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival_bench
exec ./build/release/bench/survival_bench "$@"
