#include "survival/MinutesSeconds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tamberworks::Survival {

std::string MinutesSeconds(double seconds) {
    // Capped far beyond any countdown so the whole minutes always fit an integer.
    constexpr double Longest = 1e12;
    const double t = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, Longest);
    const auto minutes = static_cast<int64_t>(std::floor(t / 60.0));
    const auto rest = static_cast<int64_t>(std::floor(std::fmod(t, 60.0)));
    return fmt::format("{:02}:{:02}", minutes, rest);
}

} // namespace Tamberworks::Survival
