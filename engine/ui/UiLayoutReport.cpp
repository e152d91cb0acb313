/*
 * Records the walk's elements as JSON in visiting order, turning each rectangle upside down to
 * suit image rows. Buttons are also put through CheckClick, which lays out and hit-tests the UI
 * again for each one.
 */
#include "engine/ui/UiLayoutReport.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"

#include <cmath>

namespace engine {

nlohmann::ordered_json DescribeUiLayout(const World& world, const Screen& screen) {
    auto elements = nlohmann::ordered_json::array();
    const float height = static_cast<float>(screen.Height);
    VisitUi(world, screen, [&](const UiNode& node) {
        nlohmann::ordered_json element;
        element["Path"] = node.Object->Path();
        // Screen rows count up from the bottom; image rows count down from the top.
        element["Rect"] = {std::lround(node.Rect.Min.x), std::lround(height - node.Rect.Max.y),
                           std::lround(node.Rect.Max.x), std::lround(height - node.Rect.Min.y)};
        const bool button = node.Object->Get<Button>() != nullptr;
        element["Button"] = button;
        if (button) {
            const ClickCheck check = CheckClick(world, screen, *node.Object);
            element["Tappable"] = check.Ok;
            if (!check.Ok) element["Why"] = check.Why;
        }
        elements.push_back(std::move(element));
    });
    return elements;
}

} // namespace engine
