/*
 * Writes the on-screen UI as a JSON list, one entry for each node VisitUi delivers, in the same
 * order. Rectangles come straight from the layout walk, and a button's entry also runs CheckClick,
 * so the report rests on the same hit testing as real taps.
 */
#include "engine/ui/UiLayoutReport.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiHitTest.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// For "ab\ncde" it measures "ab", then "cde". The <= lets an empty text, or the empty line after a
// final newline, be measured once as an empty string.
float WidestLine(std::string_view text, float pixels, const TextMeasure& measure) {
    float widest = 0.0f;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        widest = std::max(widest, measure(text.substr(start, end - start), pixels));
        start = end + 1;
    }
    return widest;
}

} // namespace

nlohmann::ordered_json DescribeUiLayout(const World& world, const Screen& screen, const TextMeasure& measure) {
    auto elements = nlohmann::ordered_json::array();
    // Used to flip rows: on a screen 1000 high, an element from y = 100 to 300 gets top 700 and
    // bottom 900.
    const float height = static_cast<float>(screen.Height);
    VisitUi(world, screen, [&](const UiNode& node) {
        nlohmann::ordered_json element;
        element["Path"] = node.Object->Path();
        // Screen rows count up from the bottom; image rows count down from the top.
        element["Rect"] = {std::lround(node.Rect.Min.x), std::lround(height - node.Rect.Max.y),
                           std::lround(node.Rect.Max.x), std::lround(height - node.Rect.Min.y)};
        // Only the object holding the Button is marked; a label below it is listed as a plain
        // element.
        const bool button = node.Object->Get<Button>() != nullptr;
        element["Button"] = button;
        if (button) {
            const ClickCheck check = CheckClick(world, screen, *node.Object);
            element["Tappable"] = check.Ok;
            if (!check.Ok) element["Why"] = check.Why;
        }
        // The width is measured at the scaled font size and rounded to a tenth, so 12.34 becomes
        // 12.3. Rich text is marked as text but gets no width.
        if (const auto* text = node.Object->Get<TextLabel>(); text && !text->Value.empty()) {
            element["Text"] = true;
            if (measure)
                element["TextWidth"] =
                    std::round(WidestLine(text->Value, text->FontSize * node.Scale, measure) * 10.0f) / 10.0f;
        } else if (const auto* rich = node.Object->Get<RichTextLabel>(); rich && !rich->Value.empty()) {
            element["Text"] = true;
        }
        elements.push_back(std::move(element));
    });
    return elements;
}

} // namespace engine
