// The level controller: its methods by name, start-up, set-up of the level and
// its characters. The running level and its outcome are in
// PFK_GameControllerOutcome.cpp, pause and navigation in
// PFK_GameControllerNavigation.cpp.

#include "session/PFK_GameController.h"

#include "session/private/GameControllerParts.h"

#include "session/GameManager.h"

#include "ads/AdRelay.h"
#include "ads/AdsManager.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"
#include "engine/ui/FrameRateCounter.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Playframe::Controllers {
using namespace detail;

// Sets up the gameplay scene from its designer data. OnCreate starts the handshake with the game
// manager, and InitializeController then resets the scene, settles the level and character, places
// the characters and starts either the survival round or the numbered level. currentLevel and
// currentPlayer count from one and are fixed in InitializeLevel, so the later steps rely on that
// order. The methods bound here are reached by text, as CallEvery does with "GameTimer", so a
// renamed method needs its string changed wherever it is used.
void PFK_GameController::Methods(engine::MethodTable& m) {
    m.Add("GameTimer", &PFK_GameController::GameTimer);
    m.Add("LevelStatusVerified", &PFK_GameController::LevelStatusVerified);
    m.Add("ReviveCounter", &PFK_GameController::ReviveCounter);
    m.Add("CheckForRewardVideo", &PFK_GameController::CheckForRewardVideo);
    m.Add("WatchRewardedVideo", &PFK_GameController::WatchRewardedVideo);
    m.Add("IncreaseTime", &PFK_GameController::IncreaseTime);
    m.Add("ButtonPressedSFX", &PFK_GameController::ButtonPressedSFX);
    m.Add("PauseGame", &PFK_GameController::PauseGame);
    m.Add("ResumeGame", &PFK_GameController::ResumeGame);
    m.Add("OpenSettings", &PFK_GameController::OpenSettings);
    m.Add("CloseSettings", &PFK_GameController::CloseSettings);
    m.Add("HideLevelBrief", &PFK_GameController::HideLevelBrief);
    m.Add("LoadCurrentLevel", &PFK_GameController::LoadCurrentLevel);
    m.Add("LoadNextLevel", &PFK_GameController::LoadNextLevel);
    m.Add("LoadPreviousLevel", &PFK_GameController::LoadPreviousLevel);
}

// ---- Start-up ---------------------------------------------------------------

void PFK_GameController::OnCreate() {
    // Subscribing has to come first: InitializeGame raises the notification itself, so a later
    // subscription would miss it and the level would not be set up.
    GameManager::Instance().OnGameInitialized.Subscribe(this, &PFK_GameController::InitializeController);
    GameManager::Instance().InitializeGame();
}

void PFK_GameController::InitializeController() {
    GameManager& manager = GameManager::Instance();
    // The manager outlives this scene and the next scene's controller raises the same event, so a
    // subscription left in place would run the set-up on this controller again.
    manager.OnGameInitialized.Unsubscribe(this, &PFK_GameController::InitializeController);
    manager.InitializeGC();
    InitializeScene();
    InitializeLevel();
    if (Levels.empty()) return; // no level can run: nothing is spawned or started
    // Controls are taken from every character before SpawnPlayers hands them to one; in the
    // opposite order the spawned character would lose them again.
    InitializePlayers();
    SpawnPlayers();
    // The mode is applied after spawning, which used the mode held before.
    if (manager.SessionStartScene == Scenes::GamePlay) manager.CurrentGameMode = ModeType;
    // A level number beyond the list stops the set-up in both modes: no level
    // objects destroyed, no countdown without a character, no level start reported.
    if (!LevelEntry(currentLevel)) {
        engine::Log::Error(fmt::format("Level->{} has not been defined in the inspector !", currentLevel));
        return;
    }
    if (manager.CurrentGameMode == GameMode::SurvivalMode) {
        ActivateSurvivalMode();
    } else {
        SetupCurrentLevel();
        ActivateCurrentLevel();
    }
    // A survival round gets here too and reports the level number chosen in InitializeLevel.
    AdsManager::LevelStartEvent(currentLevel);
}

void PFK_GameController::OnStart() {
    if (auto* audio = Audio()) audio->PlayMusicLoop(SoundType::MenusMusic);
    // The frame-rate counter is a diagnostic: shown while testing, never to players.
    if (auto* counter = GetWorld().FindFirst<engine::FrameRateCounter>(true))
        counter->Owner().SetSwitchedOn(PFKSettings::GetProjectStage() != Stage::PRODUCTION);
    // CurrentScene starts as SplashScreen and becomes GamePlay in InitializeScene, so the right
    // name is reported only once the set-up has run.
    AdsManager::SceneLoadEvent(ToString(CurrentScene));
}

// The video handler is removed unconditionally, while the settings handler goes by
// settingsSubscribed_, which OpenSettings sets the first time it finds the panel.
void PFK_GameController::OnTeardown() {
    // A video that reports after the scene is gone must not reach this controller.
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
    // The panel outlives scenes: it must never call a controller of an unloaded one.
    if (settingsSubscribed_)
        PFK_GameSettings::OnGameSettingsClosed.Unsubscribe(this, &PFK_GameController::CloseSettings);
}

// Puts shared state back to a known start: time scale, banner, run state and audio pause. It must
// run before ActivateSurvivalMode, whose briefing pauses time and state again; run afterwards, it
// would undo that pause and hide the briefing.
void PFK_GameController::InitializeScene() {
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    AdsManager::HideBanner();
    GameManager::Instance().CurrentGameState = GameState::None;
    CurrentScene = Scenes::GamePlay;
    // Replaces whatever the designer entered. LoadNextLevel compares currentLevel with this number
    // to tell whether the last level was played.
    PlayableLevels = PFKSettings::GetPlayableLevels();
    GetWorld().GetAudio().SetPaused(false);
    for (const auto* slot :
         {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed, &Interface.LevelComplete,
          &Interface.GameComplete, &Interface.RewardsPanel, &Interface.GameTimer, &Interface.ReasonPanel}) {
        SetSwitchedOnIfPresent(*slot, false);
    }
}

// Turns a one-based level number into an entry: with three levels, 1 gives Levels[0], 3 gives
// Levels[2], and 0 or 4 gives null. The pointer leads into the vector, so it must not be kept
// across a change to the size of Levels.
LevelData* PFK_GameController::LevelEntry(int32_t number) {
    if (number < 1 || number > static_cast<int32_t>(Levels.size())) return nullptr;
    return &Levels[static_cast<size_t>(number - 1)];
}

// Survival mode always yields an entry; level mode yields null for a number outside the list, so
// callers have to check.
LevelData* PFK_GameController::PlayedLevel() {
    return GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode ? &SurvivalLevel
                                                                             : LevelEntry(currentLevel);
}

bool PFK_GameController::IsSurvivalMode() const {
    return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

void PFK_GameController::InitializeLevel() {
    DebugStartPlayer = false;
    // Leaving here keeps currentLevel unset, which is why InitializeController tests for an empty
    // list again before going on.
    if (Levels.empty()) {
        engine::Log::Error("You have not defined any levels in the editor!");
        return;
    }
    for (auto& level : Levels)
        SetSwitchedOnIfPresent(level.LevelObject, false);
    SetSwitchedOnIfPresent(SurvivalLevel.LevelObject, false);

    GameManager& manager = GameManager::Instance();
    // PlayerIndex in the level data counts from zero and currentPlayer from one, so index 2
    // becomes player 3. A level number without an entry keeps the present character, and the
    // missing level is reported later.
    auto primaryOf = [this](int32_t level) {
        const LevelData* entry = LevelEntry(level);
        return entry ? entry->PrimaryPlayer.PlayerIndex + 1 : currentPlayer;
    };
    switch (manager.SessionStartScene) {
    case Scenes::SplashScreen:
    case Scenes::LoadingScreen:
    case Scenes::MainMenu:
    case Scenes::LevelSelection:
        currentLevel = manager.CurrentLevel;
        currentPlayer = primaryOf(currentLevel);
        break;
    // Only this route keeps the character held by the manager; the others take the level's primary
    // one.
    case Scenes::PlayerSelection:
        currentLevel = manager.CurrentLevel;
        currentPlayer = manager.CurrentPlayer;
        break;
    // The session began in this scene, so no menu has chosen a level and the designer's StartLevel
    // decides. Left at 0 it names no entry, and InitializeController stops with the logged error.
    case Scenes::GamePlay:
        currentLevel = StartLevel;
        currentPlayer = primaryOf(currentLevel);
        break;
    }
    // Written back so that the manager and the designer fields agree with the choice; StartLevel
    // therefore no longer holds the designer's value after this.
    manager.CurrentLevel = currentLevel;
    StartLevel = currentLevel;
    StartPlayer = currentPlayer;
}

void PFK_GameController::InitializePlayers() {
    if (Players.empty()) {
        engine::Log::Error("No Players have been assigned in the inspector !");
        return;
    }
    for (auto& player : Players) {
        // Without DeactivateOnStart the characters keep their visibility from the scene, but all
        // of them lose their controls.
        if (DeactivateOnStart) SetSwitchedOnIfPresent(player.PlayerObject, false);
        SetControls(player, false);
    }
}

void PFK_GameController::SpawnPlayers() {
    if (Players.empty()) return;
    const auto playerCount = static_cast<int32_t>(Players.size());
    // Only the upper bound is tested here; a number below 1 is caught by the condition on placing
    // the primary character, which lets the secondary ones still be placed.
    if (currentPlayer > playerCount) {
        engine::Log::Error(fmt::format("Player->{} has not been assigned in the inspector !", currentPlayer));
        return;
    }
    // The primary index comes from the level-mode entry, in survival mode too.
    const LevelData* levelEntry = LevelEntry(currentLevel);
    LevelData* played = PlayedLevel();
    if (!levelEntry || !played) return; // a level number beyond the list: nothing to place
    const int32_t primary = levelEntry->PrimaryPlayer.PlayerIndex;
    // The level's primary index only decides whether a main character is placed at all. The one
    // placed is currentPlayer, which can differ from it after the player selection screen. An
    // index of -1 gives currentPlayer 0 on the other routes, and the step is skipped.
    if (primary >= 0 && primary < playerCount && currentPlayer >= 1) {
        SetObjectPosition(Players[static_cast<size_t>(currentPlayer - 1)].PlayerObject.Get(),
                          played->PrimaryPlayer.SpawnPoint.Get());
        SwitchPlayer(currentPlayer, true);
    }
    if (!played->EnableSecondaryPlayers) return;
    if (played->SecondaryPlayers.empty()) {
        engine::Log::Warning(
            fmt::format("You have not specified any secondary players for Level->{}", currentLevel));
        return;
    }
    for (const auto& spawn : played->SecondaryPlayers) {
        // Placing this entry would move the character away from the primary spawn point it may
        // just have been given.
        if (spawn.PlayerIndex == played->PrimaryPlayer.PlayerIndex) {
            engine::Log::Error(fmt::format("Secondary player at Index->{} already specified as primary !",
                                           spawn.PlayerIndex));
        } else if (spawn.PlayerIndex < 0 || spawn.PlayerIndex >= playerCount) {
            engine::Log::Error(fmt::format("Player at Index->{} has not been assigned in the inspector !",
                                           spawn.PlayerIndex));
        } else {
            // Secondary characters are only moved: they are neither switched on nor given controls
            // here.
            SetObjectPosition(Players[static_cast<size_t>(spawn.PlayerIndex)].PlayerObject.Get(),
                              spawn.SpawnPoint.Get());
        }
    }
}

// Either slot may be empty in the designer data, and then the object stays where it is. Scale is
// left alone.
void PFK_GameController::SetObjectPosition(SceneObject* object, SceneObject* position) {
    if (!object || !position) return;
    object->GetTransform().SetPosition(position->GetTransform().Position());
    object->GetTransform().SetRotation(position->GetTransform().Rotation());
}

// ---- Characters -------------------------------------------------------------

void PFK_GameController::SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer) {
    if (PlayerIndex < 1 || PlayerIndex > static_cast<int32_t>(Players.size())) {
        engine::Log::Error(fmt::format("Player at index-> {} does not exist !", PlayerIndex));
        return;
    }
    // The old character goes off before ActivatePlayer points MainPlayer at the new one. If both
    // are the same, it is switched off and then on again.
    if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetSwitchedOn(false);
    SwitchControls();
    ActivatePlayer(PlayerIndex);
}

// Taking controls from everyone first leaves at most one character with them, even when
// currentPlayer is out of range.
void PFK_GameController::SwitchControls() {
    for (auto& player : Players)
        SetControls(player, false);
    if (currentPlayer < 1 || currentPlayer > static_cast<int32_t>(Players.size())) return;
    auto& current = Players[static_cast<size_t>(currentPlayer - 1)];
    SetSwitchedOnIfPresent(current.PlayerObject, true);
    SetControls(current, true);
}

// Does no range check: PlayerIndex must lie between 1 and the number of players, as SwitchPlayer
// ensures. A 0 would wrap round to a huge index.
void PFK_GameController::ActivatePlayer(int32_t PlayerIndex) {
    MainPlayer = Players[static_cast<size_t>(PlayerIndex - 1)].PlayerObject;
    SetSwitchedOnIfPresent(MainPlayer, true);
}

// The index is ignored; the character switched off is the one MainPlayer holds.
void PFK_GameController::DeactivatePlayer(int32_t, bool isActive) {
    if (isActive) SetSwitchedOnIfPresent(MainPlayer, false);
}

// ---- Level set-up -------------------------------------------------------------

void PFK_GameController::SetupCurrentLevel() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level) return;
    // Gaps in the objectives or rewards are only logged, so the items are still placed and the
    // level still starts.
    if (level->Objectives.empty()) {
        engine::Log::Error("No Objectives have been defined in the inspector !");
    } else {
        for (size_t i = 0; i < level->Objectives.size(); ++i) {
            auto& objective = level->Objectives[i];
            SetSwitchedOnIfPresent(objective.ObjectiveMarker, false);
            if (objective.Instruction.empty()) {
                engine::Log::Warning(
                    fmt::format("Please write insctruction for Level->{} Objective->{} in the inspector !",
                                currentLevel, i + 1));
            }
        }
    }
    for (const auto& item : level->Items)
        SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
    if (level->EnableRewards && level->LevelRewards.empty()) {
        engine::Log::Error("No Rewards have been defined in the inspector !");
    }
}

void PFK_GameController::ShowTime() {
    currentTime = TwoDigits(minutes, seconds);
    if (auto* text = Interface.TimerText.Get()) text->Value = currentTime;
}

void PFK_GameController::ShowSurvivalObjective() {
    auto* text = Interface.ObjectiveText.Get();
    if (!text || SurvivalLevel.Objectives.empty()) return;
    // The clamp keeps the last instruction on screen once all objectives are done: with three
    // objectives and CompletedObjectives at 3, index 2 is used. A LevelTime of 65 is shown as
    // "1:05 left"; at 0 the instruction stands alone.
    const auto last = static_cast<int32_t>(SurvivalLevel.Objectives.size()) - 1;
    const std::string& instruction =
        SurvivalLevel.Objectives[static_cast<size_t>(std::clamp(CompletedObjectives, 0, last))].Instruction;
    text->Value = SurvivalLevel.EnableTimer && LevelTime > 0
                      ? fmt::format("{} ({}:{:02} left)", instruction, LevelTime / 60, LevelTime % 60)
                      : instruction;
}

void PFK_GameController::StartObjectivesAndCountdown(const LevelData& level) {
    TotalObjectives = static_cast<int32_t>(level.Objectives.size());
    CompletedObjectives = 0;
    RemainingObjectives = TotalObjectives;
    GameManager::Instance().Objectives = TotalObjectives;
    // Set before the timer check, so LevelTime is filled in even for a level that shows no
    // countdown.
    LevelTime = level.CountdownSeconds();
    if (!level.EnableTimer) {
        SetSwitchedOnIfPresent(Interface.GameTimer, false);
        return;
    }
    SetSwitchedOnIfPresent(Interface.GameTimer, true);
    // The clock text is built from minutes and seconds, separately from the total in LevelTime, so
    // both must be set from the same level.
    minutes = level.Minutes;
    seconds = level.Seconds;
    ShowTime();
    // A countdown the player can see also counts, in level mode as in survival
    // mode: it waits behind the briefing (paused state) and ends at zero.
    CallEvery("GameTimer", 0.0, 1.0);
}

void PFK_GameController::ActivateCurrentLevel() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level) return;
    auto& world = GetWorld();
    for (size_t j = 0; j < Levels.size(); ++j) {
        auto& entry = Levels[j];
        if (static_cast<int32_t>(j) == currentLevel - 1) {
            SetSwitchedOnIfPresent(entry.LevelObject, true);
        } else if (entry.LevelObject) {
            // Only the scene object goes; the entry stays in Levels, so numbering and LevelEntry
            // keep working.
            world.Destroy(entry.LevelObject.Get());
        }
        // This removes the spawn point's parent for every level, the played one included. The
        // characters must therefore have been placed already, which is why SpawnPlayers runs
        // earlier.
        if (SceneObject* spawn = entry.PrimaryPlayer.SpawnPoint.Get()) {
            if (auto* parent = spawn->GetTransform().Parent()) world.Destroy(&parent->Owner());
        }
    }
    StartObjectivesAndCountdown(*level);
    if (!level->Objectives.empty()) ActivateObjective();
}

void PFK_GameController::ActivateSurvivalMode() {
    EnableReason = false;
    // The round's objective line stays up (a blank banner tells the player
    // nothing): it names what to do and counts the time down.
    StartObjectivesAndCountdown(SurvivalLevel);
    // Has to follow the call above, since the line is built from the completed count and LevelTime
    // set there.
    ShowSurvivalObjective();
    for (auto& level : Levels) {
        if (level.LevelObject) GetWorld().Destroy(level.LevelObject.Get());
    }
    SetSwitchedOnIfPresent(SurvivalLevel.LevelObject, true);
    for (const auto& item : SurvivalLevel.Items)
        SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
    if (EnableSurvivalBriefing) {
        if (auto* text = Interface.BriefingText.Get()) text->Value = SurvivalLevel.LevelBrief;
        SetSwitchedOnIfPresent(Interface.LevelBrief, true);
        // Time and run state are paused together, so the countdown just started waits until
        // HideLevelBrief restores both.
        GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
        GameManager::Instance().CurrentGameState = GameState::GamePaused;
    }
}

} // namespace Tamberworks::Playframe::Controllers
