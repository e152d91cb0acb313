// A video player's pictures on screen, read back from a real OpenGL ES 3
// context: a generated test pattern (one second each of red, green and blue)
// shows each colour at its time in successive screenshots, loops back to red,
// shows nothing before it is prepared or once its target is released, and a
// file damaged after its headers never shows a damaged picture.

#include "support/TestEngine.h"
#include "support/VideoFiles.h"
#include "tests/desktop/render/GlContext.h"

#include "desktop/render/Renderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture puts one full-screen TextureImage in a small world and makes it the target of a
// VideoPlayer, with a Renderer to draw that world. A test moves playback on with Step, then calls
// Centre, which builds a frame, draws it and returns the middle pixel as a colour. Stepping alone
// draws nothing, so a picture is checked by stepping first and calling Centre after. Tests share
// the fixture's members but not their contents, since each test gets a fresh fixture.
constexpr int Width = 160;
constexpr int Height = 90;

// Registered while globals are initialised, before the tests run; GoogleTest takes ownership, so
// the pointer must not be deleted here. Its set-up runs ahead of the first test, which is why
// SetUp can already read the context's error.
[[maybe_unused]] const auto* const glContext = ::testing::AddGlobalTestEnvironment(new test::GlContext);

const glm::vec3 Black{0.0f}, Red{1.0f, 0.0f, 0.0f}, Green{0.0f, 1.0f, 0.0f}, Blue{0.0f, 0.0f, 1.0f};

class VideoPictureTest : public test::EngineTest {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp and skips the test body, but TearDown still runs, so
        // renderer_ may be null there.
        ASSERT_TRUE(test::GlContext::Error.empty()) << test::GlContext::Error;
        EngineTest::SetUp();
        renderer_ = std::make_unique<desktop::Renderer>(assets_);
        const engine::Status started = renderer_->Initialize();
        ASSERT_TRUE(started) << (started ? "" : started.Reason());
        // Each check draws one frame and reads it at once, so a picture that arrived a frame late
        // would be read as the wrong colour.
        renderer_->SetWaitForVideoPictures(true);

        auto& canvas = World().CreateObject("Canvas");
        canvas.Add<engine::Canvas>().DesignSize = {Width, Height};
        auto& screen = World().CreateObject("Screen", &canvas.GetTransform());
        auto& rect = screen.Add<engine::UiRect>();
        // Anchors from 0 to 1 stretch the image over the whole canvas, so the pixel that Centre
        // reads belongs to the video.
        rect.AnchorLow = {0.0f, 0.0f};
        rect.AnchorHigh = {1.0f, 1.0f};
        raw_ = &screen.Add<engine::TextureImage>();
        player_ = &World().CreateObject("Video").Add<engine::VideoPlayer>();
        player_->SetTarget(raw_);
    }
    void TearDown() override {
        // The renderer goes first, while the world it drew is still up; left to the destructor it
        // would outlive the base class's TearDown.
        renderer_.reset();
        EngineTest::TearDown();
    }

    // In CSS colour names lime is full green (0, 255, 0), which matches Green; CSS green is only
    // about half as bright.
    std::string Pattern(const std::string& name = "pattern.mp4") {
        return test::MakeClip(data_.Path() / "42" / name, {.Colours = {"red", "lime", "blue"}}).string();
    }

    // The centre of a frame drawn now: the screenshot's pixels.
    glm::vec3 Centre() {
        renderer_->Draw(frames_.Build(World(), {Width, Height}));
        const auto pixels = renderer_->ReadPixels(Width, Height);
        // Four bytes per pixel: row 45, column 80 gives 4 * (45 * 160 + 80) = 29120, the red byte,
        // with green and blue after it.
        const size_t i = 4u * (static_cast<size_t>(Height / 2) * Width + Width / 2);
        return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
    }
    // The tolerance of 0.05 is about 12 steps of 255 per channel, room for the small shifts of
    // video compression and colour conversion.
    static bool Near(glm::vec3 actual, glm::vec3 expected) {
        const glm::vec3 difference = glm::abs(actual - expected);
        return difference.x <= 0.05f && difference.y <= 0.05f && difference.z <= 0.05f;
    }

    // Declared before renderer_, which is built on it, so it is destroyed after it.
    engine::Resources assets_{SURVIVAL_ASSETS_DIR};
    std::unique_ptr<desktop::Renderer> renderer_;
    engine::FrameBuilder frames_; // kept, as the engine keeps it: drawers' uploads last between frames
    // Borrowed pointers to components of objects created in the world; they are set in SetUp and
    // must not be deleted here.
    engine::TextureImage* raw_ = nullptr;
    engine::VideoPlayer* player_ = nullptr;
};

::testing::AssertionResult Shows(glm::vec3 actual, glm::vec3 expected) {
    // Same limits as Near, which is a protected member and out of reach of a free function; this
    // one also reports the colour it found.
    const glm::vec3 difference = glm::abs(actual - expected);
    if (difference.x <= 0.05f && difference.y <= 0.05f && difference.z <= 0.05f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the centre is (" << actual.x << ", " << actual.y << ", " << actual.z << "), not ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST_F(VideoPictureTest, TheTestPatternShowsEachColourAtItsTimeAndLoops) {
    player_->SetSource(Pattern());
    player_->Looping = true;
    EXPECT_TRUE(Shows(Centre(), Black)) << "the surface shows nothing before it is prepared";
    player_->Play();
    Step(0.25);
    ASSERT_TRUE(player_->IsPlaying());

    struct Moment {
        double Time;
        glm::vec3 Colour;
    };
    const std::vector<Moment> moments = {{0.0, Red},   {0.5, Red},   {1.25, Green}, {1.75, Green},
                                         {2.25, Blue}, {2.75, Blue}, {3.25, Red}};
    // No colour has negative channels, so the first picture always counts as a change: red, green,
    // blue and red make 4.
    glm::vec3 previous{-1.0f};
    int changes = 0;
    for (const Moment& moment : moments) {
        // Time starts again with each lap, so the laps are added back: on a 3 s clip, 0.25 s into
        // lap 1 is 3.25 s. The 1e-9 keeps a rounding error from costing an extra quarter-second
        // step.
        while (player_->Time() + player_->Lap() * player_->Length() < moment.Time - 1e-9)
            Step(0.25);
        SCOPED_TRACE("at " + std::to_string(moment.Time) + " s");
        const glm::vec3 shown = Centre();
        EXPECT_TRUE(Shows(shown, moment.Colour));
        if (!Near(shown, previous)) ++changes;
        previous = shown;
    }
    EXPECT_EQ(changes, 4) << "red, green, blue and red again, in successive screenshots";
    EXPECT_EQ(player_->Lap(), 1);
}

TEST_F(VideoPictureTest, AReleasedTargetShowsNothingUntilPlayedAgain) {
    player_->SetSource(Pattern());
    player_->Play();
    Step(0.25);
    EXPECT_TRUE(Shows(Centre(), Red));
    EXPECT_EQ(renderer_->DecodingVideos(), 1);

    player_->ReleaseTarget();
    EXPECT_TRUE(Shows(Centre(), Black));
    EXPECT_EQ(renderer_->DecodingVideos(), 0) << "its decoder and texture are gone";

    // The clock runs on without a target: 0.25 s plus four quarter seconds is 1.25 s, inside the
    // green second. A restart would show red instead.
    Steps(4, 0.25); // 1.25 s in
    player_->Play();
    EXPECT_TRUE(Shows(Centre(), Green)) << "still playing: the picture of its time, not its start";
}

TEST_F(VideoPictureTest, PicturesDamagedAfterTheHeadersAreNeverShown) {
    // The headers (at the front) stay whole; from each of these points on the
    // file is overwritten, some within the first picture, some later.
    const std::string whole = Pattern("whole.mp4");
    const auto original = test::ReadBytes(whole);
    for (int percent = 60; percent <= 95; percent += 5) {
        SCOPED_TRACE("damaged from " + std::to_string(percent) + " %");
        // Cleared on each pass, so the message looked for at the end must come from this file.
        engine::Log::ClearHistory();
        const std::string file =
            (data_.Path() / "42" / ("damaged" + std::to_string(percent) + ".mp4")).string();
        // Each pass damages a fresh copy, so damage does not add up from one percentage to the
        // next.
        auto bytes = original;
        // Multiplying before dividing keeps the offset exact to the byte: 60 % of 10000 bytes
        // starts at 6000. The filler depends only on the index, so each run damages the file
        // alike.
        for (size_t i = bytes.size() * static_cast<size_t>(percent) / 100; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 131u);
        test::WriteBytes(file, bytes);

        player_->SetSource(file);
        player_->Play();
        Step(0.25);
        ASSERT_TRUE(player_->IsPrepared()) << "its headers are whole";
        // Thirteen draws a quarter second apart, from 0.25 s to 3.25 s, reach past the clip's
        // three seconds and so into its damaged end.
        for (int frame = 0; frame < 13; ++frame) {
            const glm::vec3 shown = Centre();
            // Which of the colours shows is left open; what fails is a mixture or noise that the
            // pattern never contains.
            EXPECT_TRUE(Near(shown, Black) || Near(shown, Red) || Near(shown, Green) || Near(shown, Blue))
                << "at " << player_->Time() << " s it shows (" << shown.x << ", " << shown.y << ", "
                << shown.z << ")";
            Step(0.25);
        }
        EXPECT_TRUE(engine::Log::Contains("Video '" + file + "' on 'Video' stopped showing"));
    }
}

} // namespace
