#include "survival/MinutesSeconds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Tamberworks::Survival {

ShownTime ShownMinutesSeconds(double seconds) {
    // Capped far beyond any countdown so the whole minutes always fit an integer.
    constexpr double Longest = 1e12;
    const double t = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, Longest);
    // The whole seconds split, rather than t / 60 and t mod 60 each rounded:
    // the same for every t, and never "01:59" a hair under two minutes
    // rounding up to "02:59".
    const auto whole = static_cast<int64_t>(std::floor(t));
    return {whole / 60, whole % 60};
}

std::string FormatMinutesSeconds(ShownTime shown) {
    return fmt::format("{:02}:{:02}", shown.Minutes, shown.Seconds);
}

std::string MinutesSeconds(double seconds) {
    return FormatMinutesSeconds(ShownMinutesSeconds(seconds));
}

} // namespace Tamberworks::Survival
