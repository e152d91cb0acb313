// Fuzz target for the rich-text tag reader: any bytes at all must read into
// runs without crashing, and the runs must keep the reader's promises (no
// empty runs, no two neighbours of one style, sizes and colours in range,
// never more text shown than was given).

#include "engine/ui/RichText.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

bool InUnitRange(float value) {
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const glm::vec4 base{0.8f, 0.6f, 0.4f, 0.5f};
    constexpr float BaseSize = 24.0f;
    const auto runs = engine::ParseRichText(text, base, BaseSize);

    size_t shown = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const engine::StyledRun& run = runs[i];
        Require(!run.Text.empty());
        shown += run.Text.size();
        Require(run.Size == BaseSize || (run.Size > 0.0f && run.Size <= engine::MaxRichTextSize));
        for (int channel = 0; channel < 4; ++channel)
            Require(InUnitRange(run.Color[channel]));
        Require(run.Color.a <= base.a);
        if (i > 0) {
            const engine::StyledRun& before = runs[i - 1];
            Require(before.Color != run.Color || before.Size != run.Size || before.Bold != run.Bold);
        }
    }
    Require(shown <= size);
    Require(engine::ShownText(text).size() == shown);
    return 0;
}
