// Level selection over generated screens: which levels are open and chosen for
// the saved progress and the project settings, the labels, the highlight, the
// descriptions, and the latch on leaving.

#include "session/SessionFixture.h"
#include "support/ReasonOf.h"

#include "frontend/FrontendTypes.h"
#include "frontend/PFK_LevelSelection.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "session/GameManager.h"

#include "engine/assets/SceneData.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFK_LevelSelection;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;
using Json = nlohmann::ordered_json;

// Builds a whole level selection screen from generated scene JSON and reads the outcome back from
// the live objects. Screen does the building, and the two readers below it turn button states and
// the highlight's parent into values that are easy to compare.
class LevelSelectionTest : public test::SessionTest {
protected:
    // The component types are registered before a test spawns a template that names them. The game
    // manager is created up front because the screen stores the chosen level in it.
    void SetUp() override {
        SessionTest::SetUp();
        Tamberworks::Playframe::RegisterFrontendTypes();
        GameManager::Instance();
        // A new save for each test, so progress set by one never reaches another. Tests change its
        // Level in place before they make a screen.
        SaveData::Instance = std::make_shared<SaveData>();
    }
    // A level selection screen with `buttons` level buttons (each with a label).
    PFK_LevelSelection& Screen(int buttons, bool labels = true, Json info = Json::array()) {
        // An explicit empty array, so a screen with zero buttons still gets a list of children and
        // not a JSON null.
        Json levels = Json::array();
        for (int i = 0; i < buttons; ++i)
            levels.push_back(
                {{"name", "Button"},
                 {"components",
                  Json::array({{{"type", "UiRect"}}, {{"type", "Image"}}, {{"type", "Button"}}})},
                 {"children", Json::array({{{"name", "Label"},
                                            {"components", Json::array({{{"type", "TextLabel"}}})}}})}});
        // Level info is switched on only when descriptions are passed. The references are paths
        // from the root object, so they must match the names given to the objects below.
        Json fields = {{"HighlightOffset", 6},
                       {"EnableDynamicLabels", labels},
                       {"EnableLevelInfo", !info.empty()},
                       {"LevelInfo", info},
                       {"LevelsPanel", {{"object", "Screen/Levels"}}},
                       {"HighlightState", {{"object", "Screen/Highlight"}}},
                       {"InfoPanel", {{"object", "Screen/Info"}}},
                       {"InfoText", {{"object", "Screen/Info"}, {"component", "TextLabel"}}}};
        // Anchored from corner to corner, the highlight takes the size of whichever button becomes
        // its parent, and only its corner offsets make it larger.
        Json highlightRect = {{"type", "UiRect"},
                              {"fields", {{"AnchorLow", {0, 0}}, {"AnchorHigh", {1, 1}}}}};
        Json children = Json::array();
        // The buttons all carry the same name here. The tests later expect the highlighted one to
        // be named by its level number, so the screen has to rename them.
        children.push_back({{"name", "Levels"}, {"children", levels}});
        children.push_back({{"name", "Highlight"}, {"components", Json::array({highlightRect})}});
        children.push_back({{"name", "Info"}, {"components", Json::array({{{"type", "TextLabel"}}})}});
        Json root = {{"name", "Screen"},
                     {"components", Json::array({{{"type", "PFK_LevelSelection"}, {"fields", fields}}})},
                     {"children", children}};
        const Json scene = {{"objects", Json::array({root})}};
        auto parsed = engine::ParseSceneData(scene.dump(), "level-selection");
        // A fatal assertion is not possible in a function that returns a value, so a parse failure
        // is reported here with its reason and the function carries on.
        EXPECT_TRUE(parsed) << test::ReasonOf(parsed);
        // The fixture owns the template, so it outlives this call; the next call to Screen
        // replaces it.
        template_ = std::make_unique<engine::Template>("level-selection", parsed.ValueOr(nullptr));
        World().Spawn(*template_);
        // This finds the first level selection in the world, so a test that builds several must
        // remove the old one before it calls Screen again.
        return *World().FindFirst<PFK_LevelSelection>();
    }
    // Gives level numbers, which start at 1, so button index 0 is reported as level 1.
    std::vector<int> OpenLevels(PFK_LevelSelection& screen) {
        std::vector<int> open;
        for (size_t i = 0; i < screen.LevelButtons.size(); ++i)
            if (screen.LevelButtons[i]->Interactable) open.push_back(static_cast<int>(i + 1));
        return open;
    }
    // The highlight marks a level by being made a child of its button, so the parent's name tells
    // which one is chosen. Without a parent the result is empty.
    std::string HighlightedButton() {
        engine::Transform* parent =
            World().FindFirst<PFK_LevelSelection>()->HighlightState->GetTransform().Parent();
        return parent ? parent->Owner().Name() : "";
    }
    std::unique_ptr<engine::Template> template_;
};

// With the lock on, the saved level is held between 1 and the playable count and every level up to
// it opens: a saved 15 with 10 playable opens 1 to 10 of the 12 buttons and chooses 10, while -7
// opens only level 1. With the lock off, the playable count alone decides, so 5 of 8 buttons open.
TEST_F(LevelSelectionTest, TheSavedProgressAndTheSettingsOpenTheLevels) {
    struct Case {
        const char* Name;
        bool Lock;
        int32_t Saved;
        int32_t Playable;
        int Buttons;
        std::vector<int> Open;
        int32_t Chosen;
    };
    const Case cases[] = {
        {"a fresh save, locked", true, 1, 10, 12, {1}, 1},
        {"progress beyond the playable levels", true, 15, 10, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        {"halfway", true, 4, 10, 6, {1, 2, 3, 4}, 4},
        {"unlocked", false, 1, 5, 8, {1, 2, 3, 4, 5}, 1},
        // A forged save (its digest made to match) reads as a fresh one.
        {"a saved level of 0", true, 0, 10, 12, {1}, 1},
        {"a negative saved level", true, -7, 10, 12, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Settings and save are written before the screen is made, as the checks below read what
        // it worked out from them without any further step.
        PFKSettings::Instance().LockLevels = c.Lock;
        PFKSettings::Instance().PlayableLevels = c.Playable;
        SaveData::Instance->Level = c.Saved;
        PFK_LevelSelection& screen = Screen(c.Buttons);
        // Stops here on a wrong count, since later checks pair buttons with levels by index.
        ASSERT_EQ(screen.LevelButtons.size(), static_cast<size_t>(c.Buttons));
        EXPECT_EQ(OpenLevels(screen), c.Open);
        EXPECT_EQ(GameManager::Instance().CurrentLevel, c.Chosen);
        EXPECT_EQ(HighlightedButton(), std::to_string(c.Chosen));
        for (size_t i = 0; i < screen.LevelButtons.size(); ++i) {
            engine::SceneObject& label = screen.LevelButtons[i]->GetTransform().Child(0)->Owner();
            // Index i stands for level i + 1, so a chosen level of 4 is the button at index 3.
            const bool open = screen.LevelButtons[i]->Interactable || static_cast<int32_t>(i) == c.Chosen - 1;
            EXPECT_EQ(label.IsSwitchedOn(), open) << "button " << i + 1 << ": a locked level shows no label";
            if (open) {
                EXPECT_EQ(label.Get<engine::TextLabel>()->Value, std::to_string(i + 1));
            }
        }
        // The limits apply to what the screen shows and chooses, never to the stored value: 15
        // stays 15 and -7 stays -7.
        EXPECT_EQ(SaveData::Instance->Level, c.Saved) << "the save itself is left as it is";
        // The old screen has to be gone before the next case, or Screen could return it instead of
        // the new one.
        World().Destroy(&screen.Owner());
        Step();
    }
}

TEST_F(LevelSelectionTest, ClickingALevelChoosesItAndTheHighlightSurroundsIt) {
    PFKSettings::Instance().LockLevels = false;
    PFKSettings::Instance().PlayableLevels = 4;
    PFK_LevelSelection& screen = Screen(4, true, {"Shore", "Forest", "Lake", "Peak"});
    // Raises the click event directly, with no pointer or hit test involved. Index 2 is level 3,
    // and its description is the third in the list.
    screen.LevelButtons[2]->OnClick.Raise();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_EQ(HighlightedButton(), "3");
    EXPECT_EQ(screen.InfoText->Value, "Lake");
    const auto* rect = screen.HighlightState->Get<engine::UiRect>();
    // HighlightOffset is 6 in the generated scene, so the highlight reaches 6 units past the
    // button on each side and is 12 larger in width and height.
    EXPECT_EQ(rect->LowCornerOffset(), glm::vec2(-6, -6));
    EXPECT_EQ(rect->HighCornerOffset(), glm::vec2(6, 6));
}

// With the lock off there are open levels as well, and even their labels must stay switched off.
TEST_F(LevelSelectionTest, WithoutDynamicLabelsNoButtonShowsANumber) {
    PFKSettings::Instance().LockLevels = false;
    PFK_LevelSelection& screen = Screen(3, false);
    for (auto& button : screen.LevelButtons)
        EXPECT_FALSE(button->GetTransform().Child(0)->Owner().IsSwitchedOn());
}

TEST_F(LevelSelectionTest, AShortDescriptionListWarnsAndKeepsTheText) {
    PFKSettings::Instance().LockLevels = false;
    PFKSettings::Instance().EnableLogs = true;
    Tamberworks::Playframe::PFKSettings::OverrideSharedData();
    // Three buttons but one description. The settings are in place beforehand because the warning
    // is expected as soon as the screen exists.
    PFK_LevelSelection& screen = Screen(3, true, {"only one"});
    EXPECT_TRUE(
        engine::Log::Contains("LevelInfo text string must be equal to the number of levels defined."));
    EXPECT_EQ(screen.InfoText->Value, "");
}

// The first call sets the target and the later two must change nothing. With the loading screen
// enabled, the target is left in the game manager and the scene asked for is the loading screen
// itself.
TEST_F(LevelSelectionTest, TheFirstOfNextOrBackWins) {
    PFK_LevelSelection& screen = Screen(2);
    screen.EnableLoadingScreen = true;
    screen.NextButton();
    screen.BackButton();
    screen.NextButton();
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad,
              Tamberworks::Playframe::Generic::Scenes::PlayerSelection);
    EXPECT_EQ(GameManager::Instance().SessionStartScene,
              Tamberworks::Playframe::Generic::Scenes::LevelSelection);
    // This build has neither an overlay nor the scenes: each scene change asked for is refused aloud.
    size_t changes = 0;
    // Each refused scene change leaves one such line in the log, so counting them counts the
    // changes asked for. A latch that failed would give more than one.
    for (const auto& line : engine::Log::History())
        if (line.Text.find("is not in the scene registry") != std::string::npos) ++changes;
    EXPECT_EQ(changes, 1u) << "one scene change: to the loading screen";
    EXPECT_TRUE(engine::Log::Contains("Scene 'LoadingScreen' couldn't be loaded"));
}

} // namespace
