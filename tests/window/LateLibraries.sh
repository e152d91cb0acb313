#!/usr/bin/env bash
# The game's start loads neither SDL_mixer nor libcurl before its first frame
# is on screen: neither is among the libraries the program needs at load
# time, and in a short windowed run the dynamic loader starts the mixer only
# after the log says the first frame was presented.
# Usage: LateLibraries.sh SURVIVAL WORK_FOLDER   (on a display: xvfb-run)
set -euo pipefail
survival="$1" work="$2"
rm -rf "$work" && mkdir -p "$work"

needed=$(readelf -d "$survival" | grep NEEDED || true)
if grep -Eq 'libcurl|SDL2_mixer' <<<"$needed"; then
  echo "FAIL: the program links what it should load later:"; grep -E 'libcurl|SDL2_mixer' <<<"$needed"; exit 1
fi

# The log and the loader's trace both go to standard error, in the order they happen.
LD_DEBUG=files "$survival" --scene Demo --window 320x180 --run-for 1 --data-dir "$work/data" \
  >"$work/out.txt" 2>"$work/trace.txt"
first=$( (grep -n 'first frame presented' "$work/trace.txt" || true) | head -1 | cut -d: -f1)
mixer=$( (grep -n 'calling init: .*libSDL2_mixer' "$work/trace.txt" || true) | head -1 | cut -d: -f1)
curl=$( (grep -n 'calling init: .*libcurl' "$work/trace.txt" || true) | head -1 | cut -d: -f1)
[ -n "$first" ] || { echo "FAIL: no first frame in the log"; exit 1; }
[ -n "$mixer" ] || { echo "FAIL: the mixer was never loaded (no sound after the first frame)"; exit 1; }
[ "$mixer" -gt "$first" ] || { echo "FAIL: the mixer was loaded before the first frame"; exit 1; }
if [ -n "$curl" ] && [ "$curl" -lt "$first" ]; then echo "FAIL: libcurl was loaded before the first frame"; exit 1; fi
echo "ok: first frame at trace line $first, the mixer loaded at line $mixer, libcurl ${curl:+at line $curl}${curl:-not at all}"
