// The level controller's pause, resume and navigation: the operations the
// gameplay screen's buttons call. Time stops and restarts through the time
// scale's two working values; scene changes go through the fader, by way of
// the loading screen when that option is on. The first press of restart,
// continue or back wins; the scene change replaces this controller.

#include "session/PFK_GameController.h"

#include "session/private/GameControllerParts.h"

#include "kit/FadeSystem.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe::Controllers {

using namespace detail;

void PFK_GameController::ButtonPressedSFX() {
    if (auto* audio = Audio()) audio->PlaySingleSFX(SoundType::ButtonPressed);
}

void PFK_GameController::PauseGame() {
    ButtonPressedSFX();
    AdsManager::ShowAds(PlacementNames::PauseScreen);
    // The banner on the pause screen is governed by the main menu's placement.
    AdsManager::ShowBanner(PlacementNames::MainMenu);
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
    SetSwitchedOnIfPresent(Interface.PauseScreen, true);
    if (auto* audio = Audio()) audio->PauseMusicLoop();
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
}

void PFK_GameController::ResumeGame() {
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    ButtonPressedSFX();
    AdsManager::HideBanner();
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
    if (auto* audio = Audio()) audio->ResumMusicLoop();
    SetSwitchedOnIfPresent(Interface.PauseScreen, false);
}

void PFK_GameController::OpenSettings() {
    PFK_GameSettings* settings = PFK_GameSettings::Instance();
    if (!settings) {
        Shared::SharedUtils::ShowMessage_PFK(
            "PFK_GameSettings is not present in the scene or it is disabled: OpenSettings()");
        return;
    }
    if (auto* audio = Audio()) audio->PauseMusicLoop();
    GameManager::Instance().CurrentGameState = GameState::GamePaused;
    // One subscription however often the panel is opened: each close calls back once.
    if (!settingsSubscribed_) {
        PFK_GameSettings::OnGameSettingsClosed.Subscribe(this, &PFK_GameController::CloseSettings);
        settingsSubscribed_ = true;
    }
    settings->OpenSettings(true);
}

void PFK_GameController::CloseSettings() {
    if (auto* audio = Audio()) audio->ResumMusicLoop();
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
}

void PFK_GameController::HideLevelBrief() {
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    ButtonPressedSFX();
    GameManager::Instance().CurrentGameState = GameState::GameResumed;
    SetSwitchedOnIfPresent(Interface.LevelBrief, false);
}

bool PFK_GameController::BeginLeaving() {
    if (StartLoadNextScene) return false; // a scene change has begun: later presses are ignored
    // No end-of-level step (panel, ad, time scale) runs after a navigation press.
    StopAllRoutines();
    // Leaving ends a pause: time runs, and the music the pause screen or the
    // settings panel held plays on into the next scene (the kept audio
    // controller carries it there; a stopped loop stays stopped).
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    if (auto* audio = Audio()) audio->ResumMusicLoop();
    ButtonPressedSFX();
    StartLoadNextScene = true;
    return true;
}

void PFK_GameController::GoToScene(Scenes scene) {
    if (EnableLoadingScreen) {
        GameManager::Instance().NextSceneToLoad = scene;
        FadeToScene(GetWorld(), ToString(Scenes::LoadingScreen));
    } else {
        FadeToScene(GetWorld(), ToString(scene));
    }
}

void PFK_GameController::LoadCurrentLevel() {
    if (!BeginLeaving()) return;
    if (EnableLoadingScreen) {
        GoToScene(CurrentScene);
    } else {
        FadeToScene(GetWorld(), GetWorld().Scenes().ActiveScene().Name);
    }
}

void PFK_GameController::LoadNextLevel() {
    if (!BeginLeaving()) return;
    GameManager& manager = GameManager::Instance();
    manager.SessionStartScene = Scenes::LoadingScreen;
    const bool lastLevel = currentLevel == PlayableLevels;
    if (manager.CurrentGameMode == GameMode::LevelMode && !lastLevel) {
        GoToScene(NextScene);
    } else {
        GoToScene(PreviousScene);
    }
}

void PFK_GameController::LoadPreviousLevel() {
    if (!BeginLeaving()) return;
    GoToScene(PreviousScene);
}

} // namespace Tamberworks::Playframe::Controllers
