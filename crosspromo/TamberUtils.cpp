/*
 * Makes up the star fill and rating count shown on ads, drawing both from the caller's generator.
 */
#include "crosspromo/TamberUtils.h"

#include <fmt/format.h>

#include <cmath>

namespace Tamberworks::TamberAds {

float TamberUtils::GetAppRatingFill(engine::Random& random) {
    return random.Between(0.85f, 0.95f);
}

std::string TamberUtils::GetAppRatingValue(engine::Random& random) {
    return RatingLabel(random.Between(1000, 100000));
}

std::string TamberUtils::RatingLabel(int count) {
    // Cuts instead of rounding: 99999 gives 99.9, where rounding would show 100.0.
    const double tenths = std::trunc(static_cast<double>(count) / 1000.0 * 10.0) / 10.0;
    return fmt::format("({:.1f}K)", tenths);
}

} // namespace Tamberworks::TamberAds
