// The scene fader over the shipped overlays: a fade out, the scene change
// behind the black screen, the fade back in; two calls during one fade-out;
// a fade without a scene; the portrait overlay; and no overlay at all.

#include "support/TestEngine.h"

#include "kit/FadeSystem.h"
#include "kit/KitTypes.h"
#include "kit/SharedUtils.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/ui/ControlGroup.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Tamberworks::Playframe::FadeSystem;
using Tamberworks::Shared::Orientation;
using Tamberworks::Shared::SharedUtils;

// An assets folder with the shipped fader overlays (or none) and two empty scenes.
fs::path MakeAssets(const fs::path& root, bool withOverlays) {
    const fs::path assets = root / "assets";
    fs::create_directories(assets / "scenes");
    // Each scene holds one object named after it, so "First" gives "First Thing", and a test can
    // tell which scene is up by looking for that name. The stream is a temporary that closes at
    // the end of its statement, so the file is complete before an engine reads it.
    for (const char* name : {"First", "Second"}) {
        std::ofstream(assets / "scenes" / (std::string(name) + ".json"))
            << R"({"objects": [{"name": ")" << name << R"( Thing"}]})";
    }
    std::ofstream(assets / "scenes" / "scenes.json") << R"({"Scenes": ["First", "Second"]})";
    if (withOverlays) {
        const fs::path from = fs::path(SURVIVAL_ASSETS_DIR) / "Resources/Tamberworks/FadeSystem";
        // The parent folder is made first because fs::copy creates the target folder itself but
        // not the folders above it.
        fs::create_directories(assets / "Resources/Tamberworks");
        fs::copy(from, assets / "Resources/Tamberworks/FadeSystem", fs::copy_options::recursive);
    }
    return assets;
}

class FadeSystemTest : public test::EngineTest {
protected:
    // `edit` may change the assets folder before the engine starts on it.
    void Start(bool withOverlays = true, const std::function<void(const fs::path&)>& edit = {}) {
        // The folder is built and edited before the engine is made.
        const fs::path assets = MakeAssets(assets_.Path(), withOverlays);
        if (edit) edit(assets);
        // The old engine is destroyed first. Assigning the new one directly would construct it
        // while the old one still lived.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), assets));
        Tamberworks::Playframe::RegisterKitTypes();
        engine::RegisterAnimationTypes();
        ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("First"));
        // Subscribing after the first scene is in place keeps "First" out of the record, so loads_
        // holds the changes that follow Start.
        Engine().Scenes().ActiveSceneChanged.Subscribe(this, &FadeSystemTest::Entered);
        fader_ = &World().CreateObjectWith<FadeSystem>("FadeSystem");
        Step();
    }
    void TearDown() override {
        // The orientation is static and outlives the engine. Without this line the portrait test
        // would leave its choice to later tests in the same process.
        SharedUtils::GameOrientation = Orientation::Landscape;
        EngineTest::TearDown();
    }
    void Entered(const engine::Scene&, const engine::Scene& entered) { loads_.push_back(entered.Name); }
    float Darkness() {
        // With no control group below the fader the answer is -1, which matches none of the
        // expected alphas, so a missing overlay fails a check instead of passing for a clear
        // screen.
        auto* group = fader_->Owner().FindBelow<engine::ControlGroup>(true);
        return group ? group->Alpha() : -1.0f;
    }
    // Frames of 1/8 s; the overlay fades on real time, half a second each way.
    void Eighths(int frames) { Steps(frames, 0.125); }

    test::TempFolder assets_;
    // Null until Start has run, so a test calls Start before Darkness or any use of the fader. The
    // world owns the object.
    FadeSystem* fader_ = nullptr;
    // Scene names in the order entered, repeats included, so that a scene loaded twice shows up as
    // two entries.
    std::vector<std::string> loads_;
};

TEST_F(FadeSystemTest, TheSceneChangesBehindTheBlackScreen) {
    Start();
    ASSERT_NE(fader_->fadeAnim.Get(), nullptr);
    EXPECT_FLOAT_EQ(Darkness(), 0.0f);
    fader_->LoadScene("Second");
    // Two frames of 0.125 s are 0.25 s, half of the 0.5 s fade-out, so the alpha is 0.5. Two more
    // reach 0.5 s and black, which is when the load is expected.
    Eighths(2);
    EXPECT_NEAR(Darkness(), 0.5f, 1e-4f);
    EXPECT_TRUE(loads_.empty()) << "nothing loads before the screen is black";
    Eighths(2);
    EXPECT_THAT(loads_, ::testing::ElementsAre("Second"));
    EXPECT_EQ(World().Find("First Thing"), nullptr);
    Eighths(2);
    EXPECT_NEAR(Darkness(), 0.5f, 1e-4f) << "the fade-in plays over the new scene";
    // The fade-in needs 0.25 s more and gets 0.375 s, one frame to spare.
    Eighths(3);
    EXPECT_FLOAT_EQ(Darkness(), 0.0f);
    // The subscription and the scene name must both be gone after the load, or the next fade would
    // start with leftovers of this one.
    EXPECT_TRUE(fader_->OnSceneLoaded.Empty());
    EXPECT_FALSE(fader_->SceneName);
}

TEST_F(FadeSystemTest, TwoCallsDuringOneFadeLoadTheSecondSceneOnce) {
    Start();
    fader_->LoadScene("First");
    // One frame puts the second call 0.125 s into a 0.5 s fade-out, before anything has loaded.
    // The ten frames after it bring the total to 1.375 s, more than the 1 s of a full fade out and
    // in, so a second load would have time to appear.
    Eighths(1);
    fader_->LoadScene("Second");
    Eighths(10);
    EXPECT_THAT(loads_, ::testing::ElementsAre("Second")) << "the second name wins, loaded once";
    EXPECT_TRUE(fader_->OnSceneLoaded.Empty()) << "each call's subscription was used once";
    EXPECT_FLOAT_EQ(Darkness(), 0.0f);
}

TEST_F(FadeSystemTest, WithoutASceneItFadesOutAndBackIn) {
    Start();
    Time().SetTimeScale(0.0f); // the overlay runs on real time
    fader_->LoadScene(std::nullopt);
    // Four frames are exactly the 0.5 s of the fade-out, so the screen is fully black here. The
    // five that follow give 0.625 s for the 0.5 s way back.
    Eighths(4);
    EXPECT_FLOAT_EQ(Darkness(), 1.0f);
    Eighths(5);
    EXPECT_FLOAT_EQ(Darkness(), 0.0f);
    EXPECT_TRUE(loads_.empty());
}

TEST_F(FadeSystemTest, APortraitProjectUsesThePortraitOverlay) {
    // Set before Start, because the fader is created in there and picks its overlay by this value.
    SharedUtils::GameOrientation = Orientation::Portrait;
    Start();
    EXPECT_NE(World().Find("FadeSystem/Fader Overlay (Portrait)"), nullptr);
    EXPECT_EQ(World().Find("FadeSystem/Fader Overlay (Landscape)"), nullptr);
}

TEST_F(FadeSystemTest, AnOverlayWithoutTheTriggersChangesScenesWithoutAFade) {
    // The shipped overlay, its animation cut down to one state with no transitions.
    Start(true, [](const fs::path& assets) {
        // Truncating replaces the copied animation whole. What is left holds the alpha at 0 and
        // has no transition that a trigger could start.
        std::ofstream(assets / "Resources/Tamberworks/FadeSystem/FaderAnimation.json", std::ios::trunc)
            << R"({"States": [{"Name": "Clear", "Values": [{"Property": "ControlGroup.Alpha", "Keys": [[0, 0]]}]}]})";
    });
    fader_->LoadScene("Second");
    // A single frame is enough here, where a fade would need 0.5 s before the change. The scene
    // must still change when the overlay cannot animate.
    Step();
    EXPECT_TRUE(engine::Log::Contains("the overlay has no animator with the triggers"));
    EXPECT_THAT(loads_, ::testing::ElementsAre("Second"));
}

TEST_F(FadeSystemTest, WithoutAnOverlayScenesChangeWithoutAFade) {
    Start(false);
    // The message is already in the log when Start returns, so the missing overlay is reported
    // before the first scene change is asked for.
    EXPECT_TRUE(engine::Log::Contains("the overlay 'Tamberworks/FadeSystem/Fader (Landscape)' is missing"));
    fader_->LoadScene("Second");
    Step();
    EXPECT_THAT(loads_, ::testing::ElementsAre("Second"));
}

} // namespace
