#pragma once
// A headless engine with UI elements under a canvas (rectangle, image, raw
// image, text label, rich-text label and control group on each), stepped in
// eighth-second frames: exact in binary, so sample times land on frames.

#include "support/TestEngine.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"

namespace test {

class TweenTest : public EngineTest {
protected:
    static constexpr double Frame = 0.125;

    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &World().CreateObject("Canvas");
        canvas_->Add<engine::Canvas>();
    }

    engine::SceneObject& MakeElement(const char* name) {
        auto& object = World().CreateObject(name, &canvas_->GetTransform());
        object.Add<engine::UiRect>();
        object.Add<engine::Image>();
        object.Add<engine::TextureImage>();
        object.Add<engine::TextLabel>();
        object.Add<engine::RichTextLabel>();
        object.Add<engine::ControlGroup>();
        return object;
    }

    engine::TweenSystem& Tweens() { return engine::TweensOf(World()); }
    void Run(int frames) { Steps(frames, Frame); }

    engine::SceneObject* canvas_ = nullptr;
};

} // namespace test
