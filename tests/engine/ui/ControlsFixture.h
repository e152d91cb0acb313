#pragma once
// UI trees with a slider and a drop-down, built in code on a headless engine,
// and pointer gestures that go through the engine's input like a player's.

#include "UiFixture.h"

#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"

#include <string>
#include <vector>

namespace test {

class ControlsTest : public UiTest {
public:
    // A 400 x 40 slider centred at (640, 360 + y): its track spans x 440 to 840. The
    // fill and a 20-wide handle are children, placed by the slider.
    engine::Slider& MakeSlider(engine::SceneObject& parent, const char* name, float y = 0.0f) {
        auto& object = MakeElement(parent, name, {0, y}, {400, 40});
        auto& fill = *MakeElement(object, "Fill", {0, 0}, {0, 0}).Get<engine::UiRect>();
        fill.AnchorLow = {0.0f, 0.0f};
        fill.AnchorHigh = {0.0f, 1.0f};
        auto& handle = *MakeElement(object, "Handle", {0, 0}, {20, 0}).Get<engine::UiRect>();
        handle.AnchorLow = {0.0f, 0.0f};
        handle.AnchorHigh = {0.0f, 1.0f};
        auto& slider = object.Add<engine::Slider>();
        slider.Fill = &fill;
        slider.Handle = &handle;
        return slider;
    }

    // A 300 x 40 drop-down centred at (640 + x, 360 + y) with a caption and 40-high rows.
    engine::DropDown& MakeDropDown(engine::SceneObject& parent, const char* name, glm::vec2 position,
                                   std::vector<std::string> options) {
        auto& object = MakeElement(parent, name, position, {300, 40});
        auto& caption = MakeElement(object, "Caption", {0, 0}, {280, 40}).Add<engine::TextLabel>();
        caption.CatchesTaps = false;
        auto& control = object.Add<engine::DropDown>();
        control.Caption = &caption;
        control.RowHeight = 40.0f;
        control.SetOptions(std::move(options));
        return control;
    }

    void Push(engine::InputEvent::Kind kind, glm::vec2 point) {
        World().GetInput().Push(engine::InputEvent::At(kind, point));
    }
    void Press(glm::vec2 point) {
        Push(engine::InputEvent::Kind::PointerDown, point);
        Step();
    }
    void MoveTo(glm::vec2 point) {
        Push(engine::InputEvent::Kind::PointerMove, point);
        Step();
    }
    void Release(glm::vec2 point) {
        Push(engine::InputEvent::Kind::PointerUp, point);
        Step();
    }
    void Tap(glm::vec2 point) {
        Push(engine::InputEvent::Kind::PointerDown, point);
        Push(engine::InputEvent::Kind::PointerUp, point);
        Step();
    }
};

} // namespace test
