#!/usr/bin/env bash
# Runs a real fuzzing session on one target of tests/fuzz for SECONDS seconds:
#   bash scripts/fuzz.sh TARGET SECONDS
# Builds the clang/libFuzzer configuration (preset "fuzz", build/fuzz) first.
# The checked-in seeds are read, never written: new inputs go to
# build/fuzz/corpus/TARGET and crashing ones to build/fuzz/findings/TARGET/.
# Exits non-zero when the fuzzer finds a crash, a hang or a broken property.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(json_record save_loader settings_record preferences scene_file scenario_script wav_header animator http rich_text video project_record ad_placements project_server mediation_reply region_reply crosspromo_reply creative_header)
if [[ $# -ne 2 || ! " ${targets[*]} " == *" $1 "* || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: bash scripts/fuzz.sh TARGET SECONDS" >&2
  echo "targets: ${targets[*]}" >&2
  exit 2
fi
target="$1"
seconds="$2"

bash scripts/install-deps.sh --headless --fuzz
# Several sessions may start at once (one per target); they build one at a time.
mkdir -p build
exec 9>build/.fuzz-build.lock
flock 9
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_${target}"
flock -u 9

corpus="build/fuzz/corpus/${target}"
findings="build/fuzz/findings/${target}"
mkdir -p "$corpus" "$findings"
# Targets that write files do so for every input; a memory-backed folder keeps that cheap.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# An input that takes over 5 s is a hang; the seeds (read-only) come after the working corpus.
exec "build/fuzz/tests/fuzz/fuzz_${target}" \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="${findings}/" "$corpus" "tests/fuzz/corpus/${target}"
