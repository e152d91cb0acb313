#!/usr/bin/env bash
# Builds the sound synthesiser (tools/sound-synth) and regenerates the game's
# music and effects in assets/Resources/Audio. The output is the same on every
# run and every machine: after changing the synthesiser, run this and commit
# the files with the change, or the sound tests fail. Extra arguments go to the
# synthesiser: names of sounds to write (all when none), --waveforms DIR for a
# PNG of each.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --headless
cmake -S . -B build/sounds -G Ninja -DCMAKE_BUILD_TYPE=Release -DSURVIVAL_BUILD_DESKTOP=OFF \
  -DSURVIVAL_BUILD_TESTS=OFF -DSURVIVAL_BUILD_BENCH=OFF >/dev/null
cmake --build build/sounds --target sound-synth
./build/sounds/tools/sound-synth/sound-synth assets/Resources/Audio "$@"
