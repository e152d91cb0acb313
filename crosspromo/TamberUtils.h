#pragma once
// The cross-promotion helpers: the seeded shuffle behind the rotation lists
// and the random rating shown on every ad view.
//
// Shuffle's generator is the engine's Random (xoshiro128** seeded through
// splitmix64, ranges mapped with its own integer arithmetic), never the
// standard library's engines or distributions, whose outputs differ between
// implementations: equal seeds give equal orders on every platform. Each
// shuffle starts a fresh generator, so the order depends only on the list
// before the shuffle and the seed.

#include "engine/core/Random.h"

#include <string>
#include <utility>
#include <vector>

namespace Tamberworks::TamberAds {

class TamberUtils {
public:
    TamberUtils() = delete;

    // For i from 0 to count - 1: swap entry i with entry j = Between(i, count).
    template <class T> static void Shuffle(std::vector<T>& list, int seed) {
        engine::Random random(static_cast<uint64_t>(static_cast<int64_t>(seed)));
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i)
            Swap(list, i, random.Between(i, count));
    }
    template <class T> static void Swap(std::vector<T>& list, int i, int j) {
        using std::swap;
        swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }

    // A star-bar fill between 0.85 and 0.95, both ends possible.
    static float GetAppRatingFill(engine::Random& random);
    // "(1.0K)" .. "(99.9K)": a count from 1000 to 99999, cut to one decimal of thousands.
    static std::string GetAppRatingValue(engine::Random& random);
    static std::string RatingLabel(int count);
};

} // namespace Tamberworks::TamberAds
