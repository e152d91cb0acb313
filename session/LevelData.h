/*
 * Describes each record to a visitor: every struct has a Fields template that hands the visitor a
 * key and a reference to the member, so one list serves whatever visitor type is passed. LevelData
 * nests the spawn, item, objective and reward records and hands them over whole. The same
 * LevelData type describes a numbered level and the survival level. A member missing from Fields
 * is never seen by a visitor, and a changed key no longer matches data stored under the old one.
 */
#pragma once
// The designer data of the gameplay scene: levels, their objectives, rewards,
// spawns, loss reasons, characters and the gameplay screen's UI slots. Plain
// records read from scene data; the scene owns everything they point at, and
// the level controller only reads them.

#include "kit/SharedTypes.h"

#include "engine/assets/Texture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tamberworks::Playframe::Controllers {

using engine::Ref;
using engine::SceneObject;

// Where a character starts; the spawn point's object gives position and rotation.
struct PlayerSpawn {
    // The controller counts characters from 1, so index 0 here is its player 1.
    int32_t PlayerIndex = 0; // position in the controller's Players, from 0
    Ref<SceneObject> SpawnPoint;
    template <class V> void Fields(V& v) {
        v("PlayerIndex", PlayerIndex);
        v("SpawnPoint", SpawnPoint);
    }
};

// Moves an object that already exists in the scene: set-up copies the spawn point's position and
// rotation to Item and creates nothing. A pair with either side missing is skipped.
struct ItemSpawner {
    Ref<SceneObject> Item;
    Ref<SceneObject> SpawnPoint;
    template <class V> void Fields(V& v) {
        v("Item", Item);
        v("SpawnPoint", SpawnPoint);
    }
};

// The number of these records in a level is its objective count. An empty Instruction only causes
// a warning during set-up.
struct ObjectivesInfo {
    std::string Instruction;
    Ref<SceneObject> ObjectiveMarker; // optional
    engine::WiredEvent OnObjectiveComplete;
    template <class V> void Fields(V& v) {
        v("Instruction", Instruction);
        v("ObjectiveMarker", ObjectiveMarker);
        v("OnObjectiveComplete", OnObjectiveComplete);
    }
};

// One bracket: the time percentage range [x, y], both ends included.
struct RewardInfo {
    glm::vec2 MinMaxTime{0.0f};
    int32_t RewardAmount = 0;
    template <class V> void Fields(V& v) {
        v("MinMaxTime", MinMaxTime);
        v("RewardAmount", RewardAmount);
    }
};

// One currency with its own brackets; a level can list several of these.
struct RewardData {
    Generic::CurrencyTypes RewardType = Generic::CurrencyTypes::Coins;
    std::vector<RewardInfo> RewardConditions;
    template <class V> void Fields(V& v) {
        v("RewardType", RewardType);
        v("RewardConditions", RewardConditions);
    }
};

struct LevelData {
    std::string LevelName;
    Ref<SceneObject> LevelObject;
    std::string LevelBrief;
    // In level mode the parent of this spawn point is destroyed once the characters are placed, so
    // that parent must not hold anything the level still needs.
    PlayerSpawn PrimaryPlayer;
    // While this is off the list below is ignored; on with an empty list, it only logs a warning.
    bool EnableSecondaryPlayers = false;
    std::vector<PlayerSpawn> SecondaryPlayers;
    std::vector<ItemSpawner> Items;
    std::vector<ObjectivesInfo> Objectives;
    bool EnableTimer = false;
    int32_t Minutes = 0;
    int32_t Seconds = 0;
    bool EnableRewards = false;
    std::vector<RewardData> LevelRewards;

    // 2 minutes and 30 seconds give 150. Seconds may exceed 59 here: 0 and 90 give 90.
    int32_t CountdownSeconds() const { return Minutes * 60 + Seconds; }

    template <class V> void Fields(V& v) {
        v("LevelName", LevelName);
        v("LevelObject", LevelObject);
        v("LevelBrief", LevelBrief);
        v("PrimaryPlayer", PrimaryPlayer);
        v("EnableSecondaryPlayers", EnableSecondaryPlayers);
        v("SecondaryPlayers", SecondaryPlayers);
        v("Items", Items);
        v("Objectives", Objectives);
        v("EnableTimer", EnableTimer);
        v("Minutes", Minutes);
        v("Seconds", Seconds);
        v("EnableRewards", EnableRewards);
        v("LevelRewards", LevelRewards);
    }
};

struct GameOverReason {
    // Shared ownership: the record keeps its texture alive, unlike the Ref handles to scene
    // objects in the other records.
    std::shared_ptr<const engine::Texture> Icon;
    std::string Reason;
    template <class V> void Fields(V& v) {
        v("Icon", Icon);
        v("Reason", Reason);
    }
};

struct PlayerAttributesGameplay {
    Ref<SceneObject> PlayerObject;
    // Visibility, interaction and input blocking of this group are switched together; a character
    // without one is simply skipped.
    Ref<engine::ControlGroup> PlayerControls;
    template <class V> void Fields(V& v) {
        v("PlayerObject", PlayerObject);
        v("PlayerControls", PlayerControls);
    }
};

// Slots may stay empty: the controller's set-up tests each handle before it shows a panel or
// writes a label.
struct GamePlayUI {
    Ref<SceneObject> PauseScreen;
    Ref<SceneObject> LevelBrief;
    Ref<SceneObject> LevelComplete;
    Ref<SceneObject> LevelFailed;
    Ref<SceneObject> GameComplete;
    Ref<SceneObject> RewardsPanel;
    std::vector<Ref<engine::TextLabel>> RewardsText;
    Ref<SceneObject> ReasonPanel;
    Ref<engine::Image> ReasonIcon;
    Ref<engine::TextLabel> ReasonText;
    Ref<SceneObject> RewardVideoPanel;
    Ref<SceneObject> GameTimer;
    Ref<engine::TextLabel> TimerText;
    Ref<engine::TextLabel> BriefingText;
    Ref<engine::TextLabel> ObjectiveText;
    Ref<SceneObject> HungerBoostButton;

    template <class V> void Fields(V& v) {
        v("PauseScreen", PauseScreen);
        v("LevelBrief", LevelBrief);
        v("LevelComplete", LevelComplete);
        v("LevelFailed", LevelFailed);
        v("GameComplete", GameComplete);
        v("RewardsPanel", RewardsPanel);
        v("RewardsText", RewardsText);
        v("ReasonPanel", ReasonPanel);
        v("ReasonIcon", ReasonIcon);
        v("ReasonText", ReasonText);
        v("RewardVideoPanel", RewardVideoPanel);
        v("GameTimer", GameTimer);
        v("TimerText", TimerText);
        v("BriefingText", BriefingText);
        v("ObjectiveText", ObjectiveText);
        v("HungerBoostButton", HungerBoostButton);
    }
};

} // namespace Tamberworks::Playframe::Controllers
