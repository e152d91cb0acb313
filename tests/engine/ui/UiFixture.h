#pragma once
// Builds UI trees in code on a headless engine: a canvas and elements placed
// by anchors, pivot, position and size.

#include "support/TestEngine.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace test {

class UiTest : public EngineTest {
public:
    engine::SceneObject& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        auto& object = World().CreateObject(name);
        object.Add<engine::Canvas>().SortOrder = sortOrder;
        return object;
    }
    // An element with an image, centred on its anchor point unless told otherwise.
    engine::SceneObject& MakeElement(engine::SceneObject& parent, const char* name, glm::vec2 position,
                                     glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f}) {
        auto& object = World().CreateObject(name, &parent.GetTransform());
        auto& rect = object.Add<engine::UiRect>();
        rect.AnchorLow = rect.AnchorHigh = anchor;
        rect.PivotOffset = position;
        rect.SizeOverAnchors = size;
        object.Add<engine::Image>();
        return object;
    }
    engine::Button& MakeButton(engine::SceneObject& parent, const char* name, glm::vec2 position,
                               glm::vec2 size = {200, 80}) {
        return MakeElement(parent, name, position, size).Add<engine::Button>();
    }
    engine::ScreenRect RectOf(const engine::SceneObject& object) {
        engine::UiNode node;
        EXPECT_TRUE(engine::FindUiNode(World().GetScreen(), object, node)) << object.Path();
        return node.Rect;
    }
};

} // namespace test
