// Every component type the executable registers can be named by a shipped
// scene: one scene object per registered type, created from scene data
// through the executable's own registration, each with its component.

#include "support/TestEngine.h"

#include "game/GameTypes.h"

#include "engine/assets/SceneData.h"
#include "engine/core/Template.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

class GameTypesTest : public test::EngineTest {};

TEST_F(GameTypesTest, ASceneNamingEveryRegisteredTypeLoads) {
    game::RegisterGameTypes();
    const auto names = engine::RegisteredTypeNames();
    // The game's own behaviours are among them, not only the engine's.
    for (const char* name : {"PFK_GameController", "TheGameManager", "FadeSystem", "PFK_SFXController",
                             "AdRelay", "Beacon", "DemoOverlay", "Canvas", "AudioSource", "MeshDrawer", "ThePlayer",
                             "Inventory", "CraftBook", "PFK_LoadingScreen", "PFK_LevelSelection", "PFK_GameSettings"})
        EXPECT_THAT(names, ::testing::Contains(name));

    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const auto& name : names) {
        const engine::TypeInfo* type = engine::FindType(name);
        ASSERT_NE(type, nullptr) << name;
        if (!type->Create) continue; // abstract bases cannot stand in a scene
        children.push_back({{"name", name}, {"components", {{{"type", name}}}}});
    }
    const nlohmann::ordered_json scene = {{"objects", {{{"name", "Everything"}, {"children", children}}}}};
    const auto parsed = engine::ParseSceneData(scene.dump(), "every-type.json");
    ASSERT_TRUE(parsed) << parsed.Reason();
    const engine::Template everything("every-type", parsed.Value());

    engine::Log::ClearHistory();
    engine::SceneObject* root = World().Spawn(everything);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(engine::Log::Contains("unknown type"));
    for (const auto& name : names) {
        if (!engine::FindType(name)->Create) continue;
        // Services that live across scenes move their object to the root.
        engine::SceneObject* object = World().Find("Everything/" + name);
        if (!object) object = World().Find(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_NE(object->GetByTypeName(name), nullptr) << name << " was not created";
    }
    Steps(3); // and the frame runs with all of them in it
}

} // namespace
