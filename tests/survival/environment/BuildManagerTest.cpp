// F1 reloads the build's first scene at the end of the frame it is pressed in.

#include "EnvironmentFixture.h"

#include "survival/BuildManager.h"

#include "engine/input/InputEvent.h"

namespace {

using engine::InputEvent;

// Feeds key events to the engine and watches which scene is active afterwards. Press and Release
// only queue an event; the following Step handles it and, as the frame ends, carries out a load
// that was asked for, so the scene is read after that Step. A key counts as held until its Release
// has been handled.
class BuildManagerTest : public test::EnvironmentTest {
protected:
    void Press(engine::Key key) {
        World().GetInput().Push(InputEvent::OfKey(InputEvent::Kind::KeyDown, key));
    }
    void Release(engine::Key key) {
        World().GetInput().Push(InputEvent::OfKey(InputEvent::Kind::KeyUp, key));
    }
    const std::string& Active() { return World().Scenes().ActiveScene().Name; }
};

TEST_F(BuildManagerTest, FOneReloadsTheFirstSceneOfTheBuild) {
    LoadEffects();
    ASSERT_EQ(Active(), "Effects");
    // Each key is released and given a frame before the next, so none is still down when F1 is
    // pressed.
    for (engine::Key other : {engine::Key::F2, engine::Key::Escape, engine::Key::Digit1}) {
        Press(other);
        Step();
        Release(other);
        Step();
    }
    EXPECT_EQ(Active(), "Effects") << "other keys do nothing";

    Press(engine::Key::F1);
    Step();
    EXPECT_EQ(Active(), "First") << "build index 0, loaded as the frame ends";
    EXPECT_EQ(World().Scenes().ActiveScene().BuildIndex, 0);
    EXPECT_EQ(World().Find("Shortcut"), nullptr) << "the shortcut went with its scene";
}

TEST_F(BuildManagerTest, HoldingFOneReloadsOnceAndAgainOnlyOnANewPress) {
    LoadEffects();
    // The scene's own shortcut goes away with the first load, so another is kept across scenes to
    // see the key still held and pressed again.
    engine::SceneObject& shortcut = World().CreateObject("Kept");
    shortcut.Add<Tamberworks::Survival::BuildManager>();
    World().Scenes().KeepAcrossScenes(shortcut);

    Press(engine::Key::F1);
    Step();
    // Both loads end in the scene named First, so only the handle tells one load from the next.
    const int firstLoad = World().Scenes().ActiveScene().Handle;
    Steps(5); // held
    EXPECT_EQ(World().Scenes().ActiveScene().Handle, firstLoad);

    Release(engine::Key::F1);
    Step();
    Press(engine::Key::F1);
    Step();
    EXPECT_NE(World().Scenes().ActiveScene().Handle, firstLoad) << "a new press loads the first scene again";
    EXPECT_EQ(Active(), "First");
}

} // namespace
