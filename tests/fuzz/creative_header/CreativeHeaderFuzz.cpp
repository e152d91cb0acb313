// Fuzz target for the picture-header check every downloaded or cached
// creative passes before a decoder sees it. The promises checked: it never
// reads past the bytes, and a picture it passes has a size within the budget.

#include "crosspromo/CreativeBudget.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tamberworks::TamberAds;
    const auto bytes = std::as_bytes(std::span<const uint8_t>(data, size));
    ImageFacts facts;
    if (ReadImageHeader(bytes, facts).Passed) Check(facts.Width > 0 && facts.Height > 0);
    const ImageBudget budget;
    if (CheckPicture(bytes, budget).Passed) {
        ReadImageHeader(bytes, facts);
        Check(facts.Width <= budget.MaxSide && facts.Height <= budget.MaxSide &&
              uint64_t(facts.Width) * uint64_t(facts.Height) <= budget.MaxPixels);
    }
    return 0;
}
