// Sliders: values mapped along the track, drags and taps through the
// engine's input, clamping from code and from scene data, and change events
// that run once per change.

#include "ControlsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

using test::ControlsTest;

class SliderTest : public ControlsTest {
public:
    void SetUp() override {
        ControlsTest::SetUp();
        canvas_ = &MakeCanvas();
        slider_ = &MakeSlider(*canvas_, "Volume");
        slider_->SetValue(0.5f);
        slider_->Changed.Subscribe([this](float value) { changes_.push_back(value); });
        slider_->OnChanged.AddListener([this] { wiredSaw_.push_back(slider_->Value()); });
    }
    float HandleX() { return RectOf(slider_->Handle->Owner()).Centre().x; }
    float FillEnd() { return RectOf(slider_->Fill->Owner()).Max.x; }

    engine::SceneObject* canvas_ = nullptr;
    engine::Slider* slider_ = nullptr;
    std::vector<float> changes_;
    std::vector<float> wiredSaw_;
};

TEST_F(SliderTest, ValuesMapToPlacesAlongTheTrack) {
    struct Mapping {
        float Low, High;
        bool Whole;
        float Fraction, Value;
        float Shown; // where the handle sits for that value, as a fraction of the track
    };
    const Mapping cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},  {-10, 10, false, 0.75f, 5.0f, 0.75f},
        {-80, 0, false, 0.5f, -40.0f, 0.5f}, {0, 10, true, 0.34f, 3.0f, 0.3f}, // 3.4 rounds down
        {0, 10, true, 0.36f, 4.0f, 0.4f},                                      // 3.6 rounds up
        {0, 1, false, 1.5f, 1.0f, 1.0f},                                       // past the end
        {0, 1, false, -0.5f, 0.0f, 0.0f},                                      // before the start
        {5, 5, false, 0.7f, 5.0f, 0.0f}, // an empty range holds its one value
    };
    for (const Mapping& c : cases) {
        slider_->SetWholeNumbers(c.Whole);
        slider_->SetRange(c.Low, c.High);
        const float value = slider_->ValueAtFraction(c.Fraction);
        EXPECT_FLOAT_EQ(value, c.Value) << c.Low << ".." << c.High << " at " << c.Fraction;
        slider_->SetValue(value);
        EXPECT_FLOAT_EQ(slider_->FractionOf(value), c.Shown);
        EXPECT_NEAR(HandleX(), 440.0f + 400.0f * c.Shown, 1e-3f) << "the handle sits at the value";
        EXPECT_NEAR(FillEnd(), 440.0f + 400.0f * c.Shown, 1e-3f) << "the fill reaches the handle";
    }
}

TEST_F(SliderTest, DraggingTheHandleMovesTheValueAsFarAsThePointer) {
    ASSERT_FLOAT_EQ(HandleX(), 640.0f);
    Press({645, 360}); // on the handle, off its centre: the value does not jump
    EXPECT_FLOAT_EQ(slider_->Value(), 0.5f);
    MoveTo({745, 365});
    EXPECT_FLOAT_EQ(slider_->Value(), 0.75f);
    EXPECT_FLOAT_EQ(HandleX(), 740.0f);
    MoveTo({2000, 100}); // dragged off the slider: it follows, clamped at the end
    EXPECT_FLOAT_EQ(slider_->Value(), 1.0f);
    Step(); // held still: nothing changes
    Release({345, 360});
    EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
    EXPECT_EQ(changes_, (std::vector<float>{0.75f, 1.0f, 0.0f}));
    EXPECT_EQ(wiredSaw_, changes_) << "the wired calls run first, with the new value in place";
    // Released: moving the pointer no longer drags.
    MoveTo({640, 360});
    EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
}

TEST_F(SliderTest, ATapOnTheTrackSetsTheValueThere) {
    Tap({540, 350});
    EXPECT_FLOAT_EQ(slider_->Value(), 0.25f);
    Tap({540, 370}); // the same place again: no change, no event
    EXPECT_EQ(changes_, (std::vector<float>{0.25f}));

    slider_->SetRange(0.0f, 10.0f);
    slider_->SetWholeNumbers(true);
    changes_.clear();
    Press({757, 360});  // 7.925 of 10
    MoveTo({762, 360}); // 8.05: still 8
    Release({763, 360});
    EXPECT_EQ(changes_, (std::vector<float>{8.0f})) << "whole numbers change once per step";
}

TEST_F(SliderTest, ValuesFromCodeAreClampedAndAnnouncedOnlyWhenTheyChange) {
    slider_->SetValue(0.5f);  // unchanged
    slider_->SetValue(2.0f);  // clamped to 1
    slider_->SetValue(5.0f);  // still 1
    slider_->SetValue(-3.0f); // clamped to 0
    slider_->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(changes_, (std::vector<float>{1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider_->Value(), 0.0f);
    EXPECT_TRUE(engine::Log::Contains("Slider on 'Canvas/Volume' cannot take a value that is not a number"));
    // A narrower range pulls the value in, and says so.
    slider_->SetValue(1.0f);
    slider_->SetRange(0.8f, 0.2f); // swapped ends are put in order
    EXPECT_FLOAT_EQ(slider_->Low(), 0.2f);
    EXPECT_FLOAT_EQ(slider_->High(), 0.8f);
    EXPECT_EQ(changes_, (std::vector<float>{1.0f, 0.0f, 1.0f, 0.8f}));
}

TEST_F(SliderTest, PressesThatMustNotMoveIt) {
    struct Refusal {
        const char* Name;
        std::function<void(SliderTest&)> Arrange;
    };
    const std::vector<Refusal> cases = {
        {"not interactable", [](SliderTest& t) { t.slider_->Interactable = false; }},
        {"group not interactable",
         [](SliderTest& t) { t.canvas_->Add<engine::ControlGroup>().Interactable = false; }},
        {"behaviour disabled", [](SliderTest& t) { t.slider_->SetEnabled(false); }},
        {"covered",
         [](SliderTest& t) {
             t.MakeElement(*t.canvas_, "Popup", {0, 0}, {600, 200});
         }},
    };
    for (const Refusal& c : cases) {
        TearDown();
        SetUp();
        c.Arrange(*this);
        Tap({540, 360});
        Press({640, 360});
        MoveTo({800, 360});
        Release({800, 360});
        EXPECT_FLOAT_EQ(slider_->Value(), 0.5f) << c.Name;
        EXPECT_TRUE(changes_.empty()) << c.Name;
    }
}

TEST_F(SliderTest, ADragEndsWhenTheSliderGoesAway) {
    Press({640, 360});
    slider_->Owner().SetSwitchedOn(false);
    MoveTo({840, 360});
    slider_->Owner().SetSwitchedOn(true);
    MoveTo({840, 360});
    Release({840, 360});
    EXPECT_FLOAT_EQ(slider_->Value(), 0.5f);
}

TEST_F(SliderTest, ValuesOutOfRangeInSceneDataAreClampedWithAWarning) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Controls"));
    const auto* music = World().Find("Canvas/Music")->Get<engine::Slider>();
    EXPECT_FLOAT_EQ(music->Value(), 0.0f);
    EXPECT_FLOAT_EQ(music->Low(), -80.0f);
    EXPECT_TRUE(engine::Log::Contains(
        "Slider on 'Canvas/Music': value 3 is outside its range -80 to 0; it is set to 0"));
    const auto* effects = World().Find("Canvas/Effects")->Get<engine::Slider>();
    EXPECT_FLOAT_EQ(effects->Low(), 0.0f);
    EXPECT_FLOAT_EQ(effects->High(), 10.0f);
    EXPECT_FLOAT_EQ(effects->Value(), 7.0f) << "whole numbers: 6.6 reads as 7";
    EXPECT_TRUE(engine::Log::Contains("Slider on 'Canvas/Effects': its range 10 to 0 is reversed"));
    // The handle was placed from the loaded value when the slider was created.
    EXPECT_NEAR(RectOf(*World().Find("Canvas/Effects/Handle")).Centre().x, 440.0f + 400.0f * 0.7f, 1e-3f);
}

} // namespace
