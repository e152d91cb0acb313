#include "session/PFK_GameController.h"

#include "session/GameManager.h"

#include "ads/AdRelay.h"
#include "ads/AdsManager.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "survival/TheGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Playframe::Controllers {
namespace {

using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Generic::SoundType;
using Relay::AdsManager;
using Shared::PlacementNames;

void Show(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetSwitchedOn(shown);
}

void SetControls(PlayerAttributesGameplay& player, bool on) {
    if (auto* controls = player.PlayerControls.Get()) {
        controls->SetAlpha(on ? 1.0f : 0.0f);
        controls->Interactable = on;
        controls->BlocksInput = on;
    }
}

PFK_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? PFK_SFXController::Instance() : nullptr;
}

// At least two digits after the sign: -1 shows as "-01", as the countdown's
// "00:00" format gives it, not "-1".
std::string TwoDigits(int32_t value) {
    return value < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(value)) : fmt::format("{:02}", value);
}

std::string TwoDigits(int32_t minutes, int32_t seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

} // namespace

void PFK_GameController::Methods(engine::MethodTable& m) {
    m.Add("GameTimer", &PFK_GameController::GameTimer);
    m.Add("LevelStatusVerified", &PFK_GameController::LevelStatusVerified);
    m.Add("ReviveCounter", &PFK_GameController::ReviveCounter);
    m.Add("CheckForRewardVideo", &PFK_GameController::CheckForRewardVideo);
    m.Add("WatchRewardedVideo", &PFK_GameController::WatchRewardedVideo);
    m.Add("IncreaseTime", &PFK_GameController::IncreaseTime);
}

// ---- Start-up ---------------------------------------------------------------

void PFK_GameController::OnCreate() {
    GameManager::Instance().OnGameInitialized.Subscribe(this, &PFK_GameController::InitializeController);
    GameManager::Instance().InitializeGame();
}

void PFK_GameController::InitializeController() {
    GameManager& manager = GameManager::Instance();
    manager.OnGameInitialized.Unsubscribe(this, &PFK_GameController::InitializeController);
    manager.InitializeGC();
    InitializeScene();
    InitializeLevel();
    if (Levels.empty()) return; // no level can run: nothing is spawned or started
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
    AdsManager::LevelStartEvent(currentLevel);
}

void PFK_GameController::OnStart() {
    if (auto* audio = Audio()) audio->PlayMusicLoop(SoundType::MenusMusic);
    AdsManager::SceneLoadEvent(ToString(CurrentScene));
}

void PFK_GameController::OnTeardown() {
    // A video that reports after the scene is gone must not reach this controller.
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
}

void PFK_GameController::InitializeScene() {
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    AdsManager::HideBanner();
    GameManager::Instance().CurrentGameState = GameState::None;
    CurrentScene = Scenes::GamePlay;
    PlayableLevels = PFKSettings::GetPlayableLevels();
    GetWorld().GetAudio().SetPaused(false);
    for (const auto* slot :
         {&Interface.PauseScreen, &Interface.LevelBrief, &Interface.LevelFailed, &Interface.LevelComplete,
          &Interface.GameComplete, &Interface.RewardsPanel, &Interface.GameTimer, &Interface.ReasonPanel}) {
        Show(*slot, false);
    }
}

LevelData* PFK_GameController::LevelEntry(int32_t number) {
    if (number < 1 || number > static_cast<int32_t>(Levels.size())) return nullptr;
    return &Levels[static_cast<size_t>(number - 1)];
}

LevelData* PFK_GameController::PlayedLevel() {
    return GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode ? &SurvivalLevel
                                                                             : LevelEntry(currentLevel);
}

bool PFK_GameController::IsSurvivalMode() const {
    return GameManager::Instance().CurrentGameMode != GameMode::LevelMode;
}

void PFK_GameController::InitializeLevel() {
    DebugStartPlayer = false;
    if (Levels.empty()) {
        engine::Log::Error("You have not defined any levels in the editor!");
        return;
    }
    for (auto& level : Levels)
        Show(level.LevelObject, false);
    Show(SurvivalLevel.LevelObject, false);

    GameManager& manager = GameManager::Instance();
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
    case Scenes::PlayerSelection:
        currentLevel = manager.CurrentLevel;
        currentPlayer = manager.CurrentPlayer;
        break;
    case Scenes::GamePlay:
        currentLevel = StartLevel;
        currentPlayer = primaryOf(currentLevel);
        break;
    }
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
        if (DeactivateOnStart) Show(player.PlayerObject, false);
        SetControls(player, false);
    }
}

void PFK_GameController::SpawnPlayers() {
    if (Players.empty()) return;
    const auto playerCount = static_cast<int32_t>(Players.size());
    if (currentPlayer > playerCount) {
        engine::Log::Error(fmt::format("Player->{} has not been assigned in the inspector !", currentPlayer));
        return;
    }
    // The primary index comes from the level-mode entry, in survival mode too.
    const LevelData* levelEntry = LevelEntry(currentLevel);
    LevelData* played = PlayedLevel();
    if (!levelEntry || !played) return; // a level number beyond the list: nothing to place
    const int32_t primary = levelEntry->PrimaryPlayer.PlayerIndex;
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
        if (spawn.PlayerIndex == played->PrimaryPlayer.PlayerIndex) {
            engine::Log::Error(fmt::format("Secondary player at Index->{} already specified as primary !",
                                           spawn.PlayerIndex));
        } else if (spawn.PlayerIndex < 0 || spawn.PlayerIndex >= playerCount) {
            engine::Log::Error(fmt::format("Player at Index->{} has not been assigned in the inspector !",
                                           spawn.PlayerIndex));
        } else {
            SetObjectPosition(Players[static_cast<size_t>(spawn.PlayerIndex)].PlayerObject.Get(),
                              spawn.SpawnPoint.Get());
        }
    }
}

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
    if (MainPlayer && DisableCurrentPlayer) MainPlayer->SetSwitchedOn(false);
    SwitchControls();
    ActivatePlayer(PlayerIndex);
}

void PFK_GameController::SwitchControls() {
    for (auto& player : Players)
        SetControls(player, false);
    if (currentPlayer < 1 || currentPlayer > static_cast<int32_t>(Players.size())) return;
    auto& current = Players[static_cast<size_t>(currentPlayer - 1)];
    Show(current.PlayerObject, true);
    SetControls(current, true);
}

void PFK_GameController::ActivatePlayer(int32_t PlayerIndex) {
    MainPlayer = Players[static_cast<size_t>(PlayerIndex - 1)].PlayerObject;
    Show(MainPlayer, true);
}

void PFK_GameController::DeactivatePlayer(int32_t, bool isActive) {
    if (isActive) Show(MainPlayer, false);
}

// ---- Level set-up -------------------------------------------------------------

void PFK_GameController::SetupCurrentLevel() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level) return;
    if (level->Objectives.empty()) {
        engine::Log::Error("No Objectives have been defined in the inspector !");
    } else {
        for (size_t i = 0; i < level->Objectives.size(); ++i) {
            auto& objective = level->Objectives[i];
            Show(objective.ObjectiveMarker, false);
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

void PFK_GameController::StartObjectivesAndCountdown(const LevelData& level) {
    TotalObjectives = static_cast<int32_t>(level.Objectives.size());
    CompletedObjectives = 0;
    RemainingObjectives = TotalObjectives;
    GameManager::Instance().Objectives = TotalObjectives;
    LevelTime = level.CountdownSeconds();
    if (!level.EnableTimer) {
        Show(Interface.GameTimer, false);
        return;
    }
    Show(Interface.GameTimer, true);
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
            Show(entry.LevelObject, true);
        } else if (entry.LevelObject) {
            world.Destroy(entry.LevelObject.Get());
        }
        if (SceneObject* spawn = entry.PrimaryPlayer.SpawnPoint.Get()) {
            if (auto* parent = spawn->GetTransform().Parent()) world.Destroy(&parent->Owner());
        }
    }
    StartObjectivesAndCountdown(*level);
    if (!level->Objectives.empty()) ActivateObjective();
}

void PFK_GameController::ActivateSurvivalMode() {
    EnableReason = false;
    if (auto* text = Interface.ObjectiveText.Get()) text->Owner().SetSwitchedOn(false);
    StartObjectivesAndCountdown(SurvivalLevel);
    for (auto& level : Levels) {
        if (level.LevelObject) GetWorld().Destroy(level.LevelObject.Get());
    }
    Show(SurvivalLevel.LevelObject, true);
    for (const auto& item : SurvivalLevel.Items)
        SetObjectPosition(item.Item.Get(), item.SpawnPoint.Get());
    if (EnableSurvivalBriefing) {
        if (auto* text = Interface.BriefingText.Get()) text->Value = SurvivalLevel.LevelBrief;
        Show(Interface.LevelBrief, true);
        GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
        GameManager::Instance().CurrentGameState = GameState::GamePaused;
    }
}

// ---- The running level ---------------------------------------------------------

void PFK_GameController::ActivateObjective() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level) return;
    auto& objectives = level->Objectives;
    const int32_t k = ObjectiveMarkerCount;
    const auto n = static_cast<int32_t>(objectives.size());
    if (k > 0) {
        if (k - 1 < n) Show(objectives[static_cast<size_t>(k - 1)].ObjectiveMarker, false);
        if (k >= n) return; // all done: the instruction line keeps its last text
    }
    if (n == 0) return;
    Show(objectives[static_cast<size_t>(k)].ObjectiveMarker, true);
    ObjectiveInstruction();
}

void PFK_GameController::ObjectiveInstruction() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level || ObjectiveMarkerCount >= static_cast<int32_t>(level->Objectives.size())) return;
    if (auto* text = Interface.ObjectiveText.Get()) {
        text->Value = level->Objectives[static_cast<size_t>(ObjectiveMarkerCount)].Instruction;
    }
    ++ObjectiveMarkerCount;
    if (EnableBriefing && CompletedObjectives == 0) {
        if (auto* text = Interface.BriefingText.Get()) text->Value = level->LevelBrief;
        Show(Interface.LevelBrief, true);
        GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
        GameManager::Instance().CurrentGameState = GameState::GamePaused;
    }
}

void PFK_GameController::GameTimer() {
    GameManager& manager = GameManager::Instance();
    if (manager.CurrentGameState == GameState::GamePaused || manager.CurrentGameState == GameState::GameLoose)
        return;
    if (LevelTime >= 0 && manager.Objectives > 0) --LevelTime;
    // Integer division truncates toward zero, as the shown time must.
    minutes = LevelTime / 60;
    seconds = LevelTime % 60;
    ShowTime();
    if (LevelTime == 0 && manager.Objectives > 0) {
        if (manager.CurrentGameMode == GameMode::SurvivalMode) {
            manager.ObjectiveComplete();
        } else {
            manager.GameLoose(0);
        }
    }
    if (LevelTime >= 1 && LevelTime <= 15) {
        if (auto* text = Interface.TimerText.Get()) text->Color = {1.0f, 0.0f, 0.0f, 1.0f};
        if (auto* audio = Audio()) audio->PlaySingleSFX(SoundType::CountDown);
    }
}

void PFK_GameController::CheckLevelStatus(int32_t ReasonIndex) {
    if (levelEnded_) {
        engine::Log::Warning("Level status is being checked after the level has ended !");
        return;
    }
    GameManager& manager = GameManager::Instance();
    LevelData* level = PlayedLevel();
    const bool survival = manager.CurrentGameMode == GameMode::SurvivalMode;
    if (CompletedObjectives != TotalObjectives) {
        if (level && CompletedObjectives >= 0 &&
            CompletedObjectives < static_cast<int32_t>(level->Objectives.size())) {
            level->Objectives[static_cast<size_t>(CompletedObjectives)].OnObjectiveComplete.Raise();
        }
        ++CompletedObjectives;
    }
    if (manager.CurrentGameState == GameState::GameLoose) {
        levelEnded_ = true;
        if (EnableReason) SetGameOverReason(ReasonIndex);
        if (auto* audio = Audio()) {
            audio->StopMusicLoop();
            audio->PlaySingleSFX(SoundType::LevelFailed);
        }
        StartRoutine(LevelStatusVerified());
        return;
    }
    auto nextObjective = [&] {
        if (survival) return;
        if (level && !level->Objectives.empty()) {
            ActivateObjective();
        } else {
            engine::Log::Warning("No Objectives have been defined in the inspector !");
        }
    };
    if (manager.Objectives > 0) {
        RemainingObjectives = manager.Objectives;
        nextObjective();
        return;
    }
    if (manager.Objectives < 0) return;
    levelEnded_ = true;
    RemainingObjectives = 0;
    nextObjective();
    if (level && level->EnableRewards) GiveRewards();
    if (auto* audio = Audio()) {
        audio->StopMusicLoop();
        audio->PlaySingleSFX(SoundType::LevelComplete);
    }
    StartRoutine(LevelStatusVerified());
}

void PFK_GameController::SetGameOverReason(int32_t reasonIndex) {
    if (Reasons.empty() || reasonIndex < 0 || reasonIndex >= static_cast<int32_t>(Reasons.size())) {
        engine::Log::Error(fmt::format("Game over reason for index {} does not exist !", reasonIndex));
        return;
    }
    const auto& reasonData = Reasons[static_cast<size_t>(reasonIndex)];
    if (auto* icon = Interface.ReasonIcon.Get()) icon->Sprite = reasonData.Icon;
    if (auto* text = Interface.ReasonText.Get()) text->Value = reasonData.Reason;
    Show(Interface.ReasonPanel, true);
}

engine::Routine PFK_GameController::LevelStatusVerified() {
    GameManager& manager = GameManager::Instance();
    CancelCalls();
    if (manager.CurrentGameState == GameState::GameLoose) {
        co_await engine::WaitGameSeconds{GameLooseDelay};
        Show(Interface.LevelFailed, true);
        AdsManager::LevelFailedEvent(currentLevel);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelFailed);
    } else {
        UpdateLevel();
        co_await engine::WaitGameSeconds{GameWinDelay};
        Show(currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete, true);
        AdsManager::LevelCompletedEvent(currentLevel);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
    }
    if (manager.CurrentGameMode == GameMode::LevelMode) {
        const LevelData* level = LevelEntry(currentLevel);
        Show(Interface.RewardsPanel,
             level && level->EnableRewards && manager.CurrentGameState != GameState::GameLoose);
    } else {
        Show(Interface.GameComplete, false);
        Show(Interface.LevelComplete, true);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
        Show(Interface.RewardsPanel, SurvivalLevel.EnableRewards);
    }
    co_await engine::WaitGameSeconds{0.5};
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
}

void PFK_GameController::GiveRewards() {
    const bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
    LevelData* level = PlayedLevel();
    if (!level || level->LevelRewards.empty()) {
        engine::Log::Error(
            survival
                ? std::string("No rewards have been defined in the inspector for Survival Level !")
                : fmt::format("No rewards have been defined in the inspector for Level: {} !", currentLevel));
        return;
    }
    for (size_t j = 0; j < level->LevelRewards.size(); ++j) {
        Rewardamount = CalculateRewardAmount(static_cast<int32_t>(j));
        if (j < Interface.RewardsText.size()) {
            if (auto* text = Interface.RewardsText[j].Get()) text->Value = std::to_string(Rewardamount);
        }
        SaveRewards(level->LevelRewards[j].RewardType, Rewardamount);
        engine::Log::Info(
            fmt::format("Reward # {}-> {} {}", j, Rewardamount, ToString(level->LevelRewards[j].RewardType)));
    }
}

int32_t PFK_GameController::CalculateRewardAmount(int32_t index) {
    LevelData* level = PlayedLevel();
    if (!level || index < 0 || index >= static_cast<int32_t>(level->LevelRewards.size())) return reward;
    const int32_t total = level->CountdownSeconds();
    // The share of the countdown left, as a real quotient (7 of 10 seconds is 70),
    // so every bracket between 0 and 100 can pay. A countdown that never ran is
    // 100, a level without time 0, and time added beyond the total still 100.
    TimePerct = total <= 0 ? 0.0f
                           : std::clamp(100.0f * static_cast<float>(LevelTime) / static_cast<float>(total),
                                        0.0f, 100.0f);
    // Brackets are whole percentages: 70.8 % falls in a 0-70 bracket.
    const auto percentage = static_cast<int32_t>(TimePerct);
    for (const auto& bracket : level->LevelRewards[static_cast<size_t>(index)].RewardConditions) {
        if (bracket.MinMaxTime.x <= static_cast<float>(percentage) &&
            static_cast<float>(percentage) <= bracket.MinMaxTime.y) {
            reward = bracket.RewardAmount;
        }
    }
    return reward;
}

void PFK_GameController::SaveRewards(Generic::CurrencyTypes RewardType, int32_t rewardAmount) {
    if (RewardType == Generic::CurrencyTypes::Coins && SaveData::Instance)
        SaveData::Instance->Coins += rewardAmount;
}

void PFK_GameController::UpdateLevel() {
    if (!SaveData::Instance) return;
    if (currentLevel == SaveData::Instance->Level) SaveData::Instance->Level = currentLevel + 1;
    PFK_SaveSystem::SaveProgress();
}

// ---- The hunger-boost offer ------------------------------------------------------

void PFK_GameController::CheckForRewardVideo() {
    if (!AdsManager::IsRewardVideoAvailable()) return;
    Show(Interface.HungerBoostButton, true);
    // A new offer gets its own five seconds: an earlier offer's countdown must
    // not hide it early.
    StopRoutine("ReviveCounter");
    StartRoutine("ReviveCounter");
}

engine::Routine PFK_GameController::ReviveCounter() {
    co_await engine::WaitGameSeconds{5.0};
    Show(Interface.HungerBoostButton, false);
}

void PFK_GameController::WatchRewardedVideo() {
    // By name: every running countdown of an earlier offer ends too.
    StopRoutine("ReviveCounter");
    Show(Interface.HungerBoostButton, false);
    // One subscription at most, however often the button is pressed.
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
    Relay::AdRelay::OnRewardedVideoCompleted.Subscribe(this, &PFK_GameController::GiveRewardForVideo);
    AdsManager::ShowRewardedVideo();
}

void PFK_GameController::GiveRewardForVideo() {
    if (auto* scripts = Survival::TheGameManager::Instance()) scripts->EnergyBoostAd();
    Show(Interface.RewardVideoPanel, true);
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
}

} // namespace Tamberworks::Playframe::Controllers
