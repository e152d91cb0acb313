/*
 * Drives the input state through its event queue: a test pushes events, calls BeginFrame to apply
 * them, then reads what that frame shows. Held keys carry over from frame to frame, while press
 * and release edges and look motion belong to the latest BeginFrame alone. A query made before
 * BeginFrame therefore still answers for the frame before. The key-name test stands apart and
 * needs no input object, since it runs the key list through both name functions.
 */
#include "support/TestEngine.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

#include <vector>

namespace {

using engine::InputEvent;
using engine::Key;

TEST(InputTest, KeyEdgesLastOneFrameAndHeldKeysStayHeld) {
    engine::Input input;
    input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::W));
    EXPECT_FALSE(input.IsHeld(Key::W)) << "events apply at the next frame, not when pushed";
    input.BeginFrame();
    EXPECT_TRUE(input.IsHeld(Key::W));
    EXPECT_TRUE(input.WasPressed(Key::W));
    input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::W)); // a repeat while held is no new press
    input.BeginFrame();
    EXPECT_TRUE(input.IsHeld(Key::W));
    EXPECT_FALSE(input.WasPressed(Key::W));
    // The release edge has to come from its own frame, so the key is let go one BeginFrame after
    // the repeat and the edge is gone one BeginFrame later.
    input.Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, Key::W));
    input.BeginFrame();
    EXPECT_FALSE(input.IsHeld(Key::W));
    EXPECT_TRUE(input.WasReleased(Key::W));
    input.BeginFrame();
    EXPECT_FALSE(input.WasReleased(Key::W));
}

TEST(InputTest, ATapWithinOneFrameIsSeenAsPressAndRelease) {
    engine::Input input;
    input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, Key::Space));
    input.Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, Key::Space));
    input.BeginFrame();
    EXPECT_TRUE(input.WasPressed(Key::Space));
    EXPECT_TRUE(input.WasReleased(Key::Space));
    EXPECT_FALSE(input.IsHeld(Key::Space));
}

TEST(InputTest, MoveAxisMergesKeysAndStickWithinRange) {
    struct Case {
        std::vector<Key> Held;
        glm::vec2 Stick;
        glm::vec2 Expected;
    };
    const std::vector<Case> cases = {
        {{Key::W}, {0, 0}, {0, 1}},           {{Key::A, Key::S}, {0, 0}, {-1, -1}},
        {{Key::A, Key::D}, {0, 0}, {0, 0}},  // opposite keys cancel
        {{Key::Up, Key::W}, {0, 0}, {0, 1}}, // two keys for one direction count once
        {{}, {0.5f, -0.25f}, {0.5f, -0.25f}}, {{Key::W}, {0.0f, 1.0f}, {0, 1}}, // clamped, not doubled
        {{}, {3.0f, -2.0f}, {1, -1}}, // an out-of-range stick is clamped
    };
    for (const auto& c : cases) {
        // A new input for each case, because held keys persist and W from one case would otherwise
        // add to the next.
        engine::Input input;
        for (Key k : c.Held)
            input.Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, k));
        input.Push(InputEvent::By(InputEvent::Kind::Move, c.Stick));
        input.BeginFrame();
        EXPECT_EQ(input.MoveAxis(), c.Expected);
    }
}

TEST(InputTest, LookMotionAddsUpWithinAFrameAndResets) {
    engine::Input input;
    input.Push(InputEvent::By(InputEvent::Kind::Look, {3, 1}));
    // Motion adds up per component: 3 + 2 = 5 and 1 - 4 = -3.
    input.Push(InputEvent::By(InputEvent::Kind::Look, {2, -4}));
    input.BeginFrame();
    EXPECT_EQ(input.LookDelta(), glm::vec2(5, -3));
    input.BeginFrame();
    EXPECT_EQ(input.LookDelta(), glm::vec2(0, 0));
}

TEST(InputTest, KeyNamesRoundTrip) {
    // Walks the values from 0 up to Count, so the enum has to stay contiguous with Count last.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const auto key = static_cast<Key>(i);
        ASSERT_FALSE(engine::KeyName(key).empty());
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key);
    }
    EXPECT_FALSE(engine::KeyFromName("w").has_value()) << "names are case-sensitive, as scripts write them";
    EXPECT_FALSE(engine::KeyFromName("").has_value());
}

} // namespace
