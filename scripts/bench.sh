#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them twice: on every core, then
# pinned to two cores (taskset -c 0,1), as a low-end phone has. Each run
# prints its ratios to baselines measured in the same run, with their goals
# and whether each is met. Arguments go to both runs (a --benchmark_filter,
# say); TWO_CORES=0 skips the pinned run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target survival_bench
bench=./build/release/bench/survival_bench

echo "== every core ($(nproc))"
"$bench" "$@"
if [ "${TWO_CORES:-1}" != 0 ]; then
  echo "== two cores (taskset -c 0,1)"
  taskset -c 0,1 "$bench" "$@"
fi
