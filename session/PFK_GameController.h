#pragma once
// The level controller of the gameplay scene: it turns the designers' level
// data into a running level (choice of level and character, spawning, the
// level's objects, objectives, briefing and countdown), walks the objectives
// as the game manager reports them, decides win or loss, runs the
// end-of-level sequence with its delays, screens and ad placements, pays the
// time-bracket rewards, unlocks the next level, and offers the hunger-boost
// rewarded video.
//
// Gameplay code reports through GameManager (ObjectiveComplete, GameLoose),
// which ends in CheckLevelStatus here. Every problem in the designer data is
// written to the engine log with a fixed text, and the rest of the set-up runs.

#include "session/LevelData.h"
#include "session/RewardBreakdown.h"

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tamberworks::Playframe::Controllers {

class PFK_GameController : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_GameController";

    // Designer data.
    Generic::Scenes PreviousScene = Generic::Scenes::SplashScreen;
    Generic::Scenes NextScene = Generic::Scenes::SplashScreen;
    bool EnableLoadingScreen = false;
    Generic::GameMode ModeType = Generic::GameMode::LevelMode;
    int32_t StartLevel = 0;
    bool DebugStartPlayer = false;
    int32_t StartPlayer = 0;
    int32_t LevelTime = 0;
    int32_t TotalObjectives = 0;
    int32_t CompletedObjectives = 0;
    int32_t RemainingObjectives = 0;
    GamePlayUI Interface;
    bool DeactivateOnStart = false;
    std::vector<PlayerAttributesGameplay> Players;
    bool EnableBriefing = false;
    std::vector<LevelData> Levels;
    bool EnableSurvivalBriefing = false;
    LevelData SurvivalLevel;
    bool EnableReason = false;
    std::vector<GameOverReason> Reasons;
    float GameWinDelay = 0.0f;
    float GameLooseDelay = 0.0f;
    int32_t RateCounter = 0;
    int32_t PlayableLevels = 10;

    // Run-time state.
    int32_t currentLevel = 0;
    int32_t currentPlayer = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    std::string currentTime;
    int32_t Rewardamount = 0;
    int32_t ObjectiveMarkerCount = 0;
    Ref<SceneObject> MainPlayer;
    Generic::Scenes CurrentScene = Generic::Scenes::SplashScreen;
    bool StartLoadNextScene = false;
    int32_t reward = 0;
    float TimePerct = 0.0f;

    template <class V> void Fields(V& v) {
        v("PreviousScene", PreviousScene);
        v("NextScene", NextScene);
        v("EnableLoadingScreen", EnableLoadingScreen);
        v("ModeType", ModeType);
        v("StartLevel", StartLevel);
        v("DebugStartPlayer", DebugStartPlayer);
        v("StartPlayer", StartPlayer);
        v("LevelTime", LevelTime);
        v("TotalObjectives", TotalObjectives);
        v("CompletedObjectives", CompletedObjectives);
        v("RemainingObjectives", RemainingObjectives);
        v("Interface", Interface);
        v("DeactivateOnStart", DeactivateOnStart);
        v("Players", Players);
        v("EnableBriefing", EnableBriefing);
        v("Levels", Levels);
        v("EnableSurvivalBriefing", EnableSurvivalBriefing);
        v("SurvivalLevel", SurvivalLevel);
        v("EnableReason", EnableReason);
        v("Reasons", Reasons);
        v("GameWinDelay", GameWinDelay);
        v("GameLooseDelay", GameLooseDelay);
        v("RateCounter", RateCounter);
        v("PlayableLevels", PlayableLevels);
    }
    static void Methods(engine::MethodTable& m);

    void OnCreate() override;
    void OnStart() override;
    void OnTeardown() override;

    // Set-up (run through the game manager's handshake).
    void InitializeController();
    void InitializeScene();
    void InitializeLevel();
    void InitializePlayers();
    void SpawnPlayers();
    void SetupCurrentLevel();
    void ActivateCurrentLevel();
    void ActivateSurvivalMode();

    // Characters.
    virtual void SwitchPlayer(int32_t PlayerIndex, bool DisableCurrentPlayer);
    void ActivatePlayer(int32_t PlayerIndex);
    void SwitchControls();
    static void SetObjectPosition(SceneObject* object, SceneObject* position);
    void DeactivatePlayer(int32_t PlayerIndex, bool isActive);
    void IncreaseTime() { LevelTime += 30; }
    bool IsSurvivalMode() const;

    // The running level.
    void ActivateObjective();
    void ObjectiveInstruction();
    void GameTimer();
    virtual void CheckLevelStatus(int32_t ReasonIndex);
    // Won or lost: later reports are warned about and change nothing, so one
    // win pays once and runs one end-of-level sequence.
    bool HasLevelEnded() const { return levelEnded_; }
    void SetGameOverReason(int32_t reasonIndex);
    engine::Routine LevelStatusVerified();
    void GiveRewards();
    int32_t CalculateRewardAmount(int32_t index);
    void SaveRewards(Generic::CurrencyTypes RewardType, int32_t rewardAmount);
    void UpdateLevel();

    // The hunger-boost offer.
    void CheckForRewardVideo();
    void WatchRewardedVideo();
    void GiveRewardForVideo();
    engine::Routine ReviveCounter();

    // Pause, resume and leaving the level: the gameplay screen's buttons.
    void ButtonPressedSFX();
    void PauseGame();
    void ResumeGame();
    void OpenSettings();
    // The settings panel's close notification (the panel has restored the default time scale).
    void CloseSettings();
    void HideLevelBrief();
    void LoadCurrentLevel();
    void LoadNextLevel();
    void LoadPreviousLevel();

    // The level being played (level mode: Levels[currentLevel - 1]); none when
    // currentLevel names no entry.
    LevelData* PlayedLevel();

    // How the last win's first coin reward was made up, for the win panel.
    RewardBreakdown LastReward;

private:
    bool levelEnded_ = false;
    bool settingsSubscribed_ = false;
    // The shared start of the three ways of leaving; false when a scene change has begun already.
    bool BeginLeaving();
    // To scene S: through the loading screen when it is on, else straight there.
    void GoToScene(Generic::Scenes scene);
    LevelData* LevelEntry(int32_t number);
    void ShowTime();
    // The survival round's objective line: its instruction and, while the
    // round counts down, the time left.
    void ShowSurvivalObjective();
    // The objective counts, the time left and the countdown of the level about to run.
    void StartObjectivesAndCountdown(const LevelData& level);
};

} // namespace Tamberworks::Playframe::Controllers
