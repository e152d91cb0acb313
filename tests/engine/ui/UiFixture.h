#pragma once
// Builds UI trees in code on a headless engine: a canvas and elements placed
// by anchors, pivot, position and size.

#include "support/TestEngine.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace test {

class UiTest : public EngineTest {
public:
    engine::GameObject& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        auto& object = World().CreateObject(name);
        object.AddComponent<engine::Canvas>().SortOrder = sortOrder;
        return object;
    }
    // An element with an image, centred on its anchor point unless told otherwise.
    engine::GameObject& MakeElement(engine::GameObject& parent, const char* name, glm::vec2 position,
                                    glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        auto& object = World().CreateObject(name, &parent.GetTransform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        object.AddComponent<engine::Image>();
        return object;
    }
    engine::Button& MakeButton(engine::GameObject& parent, const char* name, glm::vec2 position,
                               glm::vec2 size = {200, 80}) {
        return MakeElement(parent, name, position, size).AddComponent<engine::Button>();
    }
    engine::UiRect RectOf(const engine::GameObject& object) {
        engine::UiNode node;
        EXPECT_TRUE(engine::FindUiNode(World().GetScreen(), object, node)) << object.Path();
        return node.Rect;
    }
};

} // namespace test
