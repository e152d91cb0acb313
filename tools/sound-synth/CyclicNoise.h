#pragma once
// Filtered noise that repeats exactly after a loop's length: the filters run
// round the same white noise twice and only the second pass is kept, so the
// filter's memory at the start of the loop is the end of the loop, and the
// last sample leads into the first as any two neighbours do. The ground of the
// wind, rain and fire loops. Scaled to a root-mean-square level of 1, so a
// narrow band and a wide one mixed at the same level sound about as loud.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundsynth {

struct NoiseBand {
    double HighPassHz = 0.0; // 0: none
    double LowPassHz = 0.0;  // 0: none
    uint64_t Seed = 1;
};

std::vector<double> CyclicNoise(size_t frames, int sampleRate, const NoiseBand& band);

} // namespace soundsynth
