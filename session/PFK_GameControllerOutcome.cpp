// The level controller's running level: objectives, the countdown, the
// outcome and its end-of-level sequence, rewards, and the hunger-boost offer.

#include "session/PFK_GameController.h"

#include "session/private/GameControllerParts.h"
#include "session/GameManager.h"
#include "session/LossReason.h"

#include "ads/AdRelay.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Playframe::Controllers {

using namespace detail;

// ---- The running level ---------------------------------------------------------

void PFK_GameController::ActivateObjective() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level) return;
    auto& objectives = level->Objectives;
    // ObjectiveMarkerCount is how many objectives have been announced, so k - 1 is the one in
    // progress and k the next. With two objectives, the first call lights marker 0, the second
    // swaps marker 0 for marker 1, and the third only switches marker 1 off.
    const int32_t k = ObjectiveMarkerCount;
    const auto n = static_cast<int32_t>(objectives.size());
    if (k > 0) {
        if (k - 1 < n) SetSwitchedOnIfPresent(objectives[static_cast<size_t>(k - 1)].ObjectiveMarker, false);
        if (k >= n) return; // all done: the instruction line keeps its last text
    }
    if (n == 0) return;
    SetSwitchedOnIfPresent(objectives[static_cast<size_t>(k)].ObjectiveMarker, true);
    ObjectiveInstruction();
}

// Writes the instruction at index ObjectiveMarkerCount and then raises the count.
// ActivateObjective relies on that step to advance, so an extra call here would skip an
// objective's marker.
void PFK_GameController::ObjectiveInstruction() {
    LevelData* level = LevelEntry(currentLevel);
    if (!level || ObjectiveMarkerCount >= static_cast<int32_t>(level->Objectives.size())) return;
    if (auto* text = Interface.ObjectiveText.Get()) {
        text->Value = level->Objectives[static_cast<size_t>(ObjectiveMarkerCount)].Instruction;
    }
    ++ObjectiveMarkerCount;
    // CheckLevelStatus raises CompletedObjectives before it asks for the next objective, so once
    // one has been counted the briefing does not open again.
    if (EnableBriefing && CompletedObjectives == 0) {
        if (auto* text = Interface.BriefingText.Get()) text->Value = level->LevelBrief;
        SetSwitchedOnIfPresent(Interface.LevelBrief, true);
        GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
        // GameTimer returns early in this state, so no level time is lost while the briefing is
        // open.
        GameManager::Instance().CurrentGameState = GameState::GamePaused;
    }
}

// Each call is one tick and takes at most one second off LevelTime, so the caller sets the pace.
void PFK_GameController::GameTimer() {
    GameManager& manager = GameManager::Instance();
    if (manager.CurrentGameState == GameState::GamePaused || manager.CurrentGameState == GameState::GameLoose)
        return;
    // The clock stops once no objectives are left, which keeps the remaining time for
    // CalculateRewardAmount. Otherwise it runs 1, 0, -1 and rests at -1, so the test for 0 below
    // is met on a single tick.
    if (LevelTime >= 0 && manager.Objectives > 0) --LevelTime;
    // Integer division truncates toward zero, as the shown time must.
    minutes = LevelTime / 60;
    // 125 gives 2 minutes and 5 seconds; -1 gives 0 and -1, the sign staying on the seconds.
    seconds = LevelTime % 60;
    ShowTime();
    if (manager.CurrentGameMode == GameMode::SurvivalMode) ShowSurvivalObjective();
    // Lasting until zero is the goal in survival mode, so the moment that loses an ordinary level
    // completes the objective there.
    if (LevelTime == 0 && manager.Objectives > 0) {
        if (manager.CurrentGameMode == GameMode::SurvivalMode) {
            manager.ObjectiveComplete();
        } else {
            manager.GameLoose(ReasonIndex(LossReason::OutOfTime));
        }
    }
    if (LevelTime >= 1 && LevelTime <= 15) {
        if (auto* text = Interface.TimerText.Get()) text->Color = {1.0f, 0.0f, 0.0f, 1.0f};
        if (auto* audio = Audio()) audio->PlaySingleSFX(SoundType::CountDown);
    }
}

// Moves the level on from what GameManager holds, so its state and objective count must be up to
// date before the call. GameLoose ends the level as lost; otherwise Objectives above 0 brings the
// next objective and exactly 0 wins. ReasonIndex matters only for a loss.
void PFK_GameController::CheckLevelStatus(int32_t ReasonIndex) {
    if (levelEnded_) {
        engine::Log::Warning("Level status is being checked after the level has ended !");
        return;
    }
    GameManager& manager = GameManager::Instance();
    LevelData* level = PlayedLevel();
    const bool survival = manager.CurrentGameMode == GameMode::SurvivalMode;
    if (CompletedObjectives != TotalObjectives) {
        // Before the increment, CompletedObjectives is the index of the objective being counted.
        // TotalObjectives is a separate number from the list's size, so the index is checked
        // against the list as well, and the count still rises when there is no entry.
        if (level && CompletedObjectives >= 0 &&
            CompletedObjectives < static_cast<int32_t>(level->Objectives.size())) {
            level->Objectives[static_cast<size_t>(CompletedObjectives)].OnObjectiveComplete.Raise();
        }
        ++CompletedObjectives;
    }
    if (manager.CurrentGameState == GameState::GameLoose) {
        // Set before the routine starts, so a later call stops at the check on top and cannot
        // start a second end sequence.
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
        // Survival has no markers or instructions to step through; GameTimer refreshes its
        // objective through ShowSurvivalObjective.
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
    // When every objective has been announced, this only switches the last marker off.
    nextObjective();
    // Rewards come before LevelStatusVerified because its UpdateLevel saves the progress, coins
    // included, and its rewards panel shows the texts filled in here.
    if (level && level->EnableRewards) GiveRewards();
    if (auto* audio = Audio()) {
        audio->StopMusicLoop();
        audio->PlaySingleSFX(SoundType::LevelComplete);
    }
    StartRoutine(LevelStatusVerified());
}

// Reasons is looked up by the number the loss passes in, such as
// ReasonIndex(LossReason::OutOfTime), so its order must match those numbers. An index outside the
// list is logged and the panel is left as it was.
void PFK_GameController::SetGameOverReason(int32_t reasonIndex) {
    if (Reasons.empty() || reasonIndex < 0 || reasonIndex >= static_cast<int32_t>(Reasons.size())) {
        engine::Log::Error(fmt::format("Game over reason for index {} does not exist !", reasonIndex));
        return;
    }
    const auto& reasonData = Reasons[static_cast<size_t>(reasonIndex)];
    if (auto* icon = Interface.ReasonIcon.Get()) icon->Sprite = reasonData.Icon;
    if (auto* text = Interface.ReasonText.Get()) text->Value = reasonData.Reason;
    SetSwitchedOnIfPresent(Interface.ReasonPanel, true);
}

// Runs the end of a level as a timed sequence: the result panel after its delay, an ad a second
// later, then the rewards panel and the pause. It reads the outcome from CurrentGameState, which
// must therefore be settled before it starts.
engine::Routine PFK_GameController::LevelStatusVerified() {
    GameManager& manager = GameManager::Instance();
    CancelCalls();
    if (manager.CurrentGameState == GameState::GameLoose) {
        co_await engine::WaitGameSeconds{GameLooseDelay};
        SetSwitchedOnIfPresent(Interface.LevelFailed, true);
        AdsManager::LevelFailedEvent(currentLevel);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelFailed);
    } else {
        // Done before the first wait, so the unlock does not depend on the player staying through
        // the delay.
        UpdateLevel();
        co_await engine::WaitGameSeconds{GameWinDelay};
        SetSwitchedOnIfPresent(
            currentLevel == PlayableLevels ? Interface.GameComplete : Interface.LevelComplete, true);
        AdsManager::LevelCompletedEvent(currentLevel);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
    }
    if (manager.CurrentGameMode == GameMode::LevelMode) {
        const LevelData* level = LevelEntry(currentLevel);
        SetSwitchedOnIfPresent(Interface.RewardsPanel, level && level->EnableRewards &&
                                                           manager.CurrentGameState != GameState::GameLoose);
    } else {
        // Outside level mode currentLevel may still equal PlayableLevels, so the choice above can
        // have opened GameComplete; LevelComplete takes its place.
        SetSwitchedOnIfPresent(Interface.GameComplete, false);
        SetSwitchedOnIfPresent(Interface.LevelComplete, true);
        co_await engine::WaitGameSeconds{1.0};
        AdsManager::ShowAds(PlacementNames::LevelComplete);
        SetSwitchedOnIfPresent(Interface.RewardsPanel, SurvivalLevel.EnableRewards);
    }
    co_await engine::WaitGameSeconds{0.5};
    // The pause comes last because the waits before it count game seconds and would stretch or
    // stall under a lowered time scale.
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
        // Must come first in the pass: it also sets TimePerct, which BreakDownReward reads below.
        Rewardamount = CalculateRewardAmount(static_cast<int32_t>(j));
        // A reward without a text label is still paid, only not shown.
        if (j < Interface.RewardsText.size()) {
            if (auto* text = Interface.RewardsText[j].Get()) text->Value = std::to_string(Rewardamount);
        }
        SaveRewards(level->LevelRewards[j].RewardType, Rewardamount);
        // BreakDownReward returns Paid as true, so the first coin reward fills LastReward and
        // later ones in the list leave it alone.
        if (!LastReward.Paid && level->LevelRewards[j].RewardType == Generic::CurrencyTypes::Coins)
            LastReward =
                BreakDownReward(level->LevelRewards[j], static_cast<int32_t>(TimePerct), Rewardamount);
        engine::Log::Info(
            fmt::format("Reward # {}-> {} {}", j, Rewardamount, ToString(level->LevelRewards[j].RewardType)));
    }
}

int32_t PFK_GameController::CalculateRewardAmount(int32_t index) {
    LevelData* level = PlayedLevel();
    if (!level || index < 0 || index >= static_cast<int32_t>(level->LevelRewards.size())) return reward;
    // When GameTimer completes a survival level, LevelTime is 0, so the share is 0 and only
    // brackets that include 0 match.
    const int32_t total = level->CountdownSeconds();
    // The share of the countdown left, as a real quotient (7 of 10 seconds is 70),
    // so every bracket between 0 and 100 can pay. A countdown that never ran is
    // 100, a level without time 0, and time added beyond the total still 100.
    TimePerct = total <= 0 ? 0.0f
                           : std::clamp(100.0f * static_cast<float>(LevelTime) / static_cast<float>(total),
                                        0.0f, 100.0f);
    // Brackets are whole percentages: 70.8 % falls in a 0-70 bracket.
    const auto percentage = static_cast<int32_t>(TimePerct);
    // Both ends are inclusive and the loop does not stop at a match, so the last one decides: with
    // 0-50 paying 10 and then 50-100 paying 20, a share of 50 pays 20.
    for (const auto& bracket : level->LevelRewards[static_cast<size_t>(index)].RewardConditions) {
        if (bracket.MinMaxTime.x <= static_cast<float>(percentage) &&
            static_cast<float>(percentage) <= bracket.MinMaxTime.y) {
            reward = bracket.RewardAmount;
        }
    }
    return reward;
}

// Changes the coins in memory only; UpdateLevel does the saving later. Other currencies are not
// added to the save data.
void PFK_GameController::SaveRewards(Generic::CurrencyTypes RewardType, int32_t rewardAmount) {
    if (RewardType == Generic::CurrencyTypes::Coins && SaveData::Instance)
        SaveData::Instance->Coins += rewardAmount;
}

void PFK_GameController::UpdateLevel() {
    if (!SaveData::Instance) return;
    // A saved level below 1 (a forged save) counts as level 1 unlocked, as the
    // level screen reads it, so winning level 1 still opens level 2.
    if (currentLevel == std::max(SaveData::Instance->Level, 1)) SaveData::Instance->Level = currentLevel + 1;
    // Also runs when an earlier level is replayed: with level 5 unlocked, winning level 3 leaves
    // Level at 5, but the coins just earned still need saving.
    PFK_SaveSystem::SaveProgress();
}

// ---- The hunger-boost offer ------------------------------------------------------

void PFK_GameController::CheckForRewardVideo() {
    if (!AdsManager::IsRewardVideoAvailable()) return;
    SetSwitchedOnIfPresent(Interface.HungerBoostButton, true);
    // A new offer gets its own five seconds: an earlier offer's countdown must
    // not hide it early.
    StopRoutine("ReviveCounter");
    // Started by name so that the stops here and in WatchRewardedVideo can reach it.
    StartRoutine("ReviveCounter");
}

engine::Routine PFK_GameController::ReviveCounter() {
    co_await engine::WaitGameSeconds{5.0};
    SetSwitchedOnIfPresent(Interface.HungerBoostButton, false);
}

void PFK_GameController::WatchRewardedVideo() {
    // By name: every running countdown of an earlier offer ends too.
    StopRoutine("ReviveCounter");
    // The countdown just stopped would have hidden the button, so it has to be hidden here.
    SetSwitchedOnIfPresent(Interface.HungerBoostButton, false);
    // One subscription at most, however often the button is pressed.
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
    Relay::AdRelay::OnRewardedVideoCompleted.Subscribe(this, &PFK_GameController::GiveRewardForVideo);
    // Shown only after subscribing, so even an immediate completion reaches GiveRewardForVideo.
    AdsManager::ShowRewardedVideo();
}

// Reached through the relay's event once a video completes. It unsubscribes at the end, so one
// press of the button earns one boost.
void PFK_GameController::GiveRewardForVideo() {
    GameManager::OnEnergyBoostEarned.Raise();
    SetSwitchedOnIfPresent(Interface.RewardVideoPanel, true);
    Relay::AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &PFK_GameController::GiveRewardForVideo);
}

} // namespace Tamberworks::Playframe::Controllers
