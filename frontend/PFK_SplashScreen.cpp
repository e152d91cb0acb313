/*
 * Runs the start-up sequence of the splash scene. OnStart sets the logo and the frame rate and
 * starts the game's initialization, whose event calls InitializeController. That applies the
 * stored volumes and settings, starts the timed wait and writes the aligned save; when the wait
 * ends, StartGame changes the scene.
 */
#include "frontend/PFK_SplashScreen.h"

#include "frontend/private/MenuSteps.h"
#include "session/GameManager.h"

#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe {

void PFK_SplashScreen::Methods(engine::MethodTable& m) {
    m.Add("StartGame", &PFK_SplashScreen::StartGame);
    m.Add("LoadNextScene", &PFK_SplashScreen::LoadNextScene);
}

void PFK_SplashScreen::OnStart() {
    if (auto* logo = BrandLogo.Get()) logo->Texture = PFKSettings::GetBrandLogo();
    GetWorld().GetTime().SetTargetFrameRate(60);
    GameManager& manager = GameManager::Instance();
    // Subscribed before InitializeGame, so an event raised during that call still reaches
    // InitializeController.
    manager.OnGameInitialized.Subscribe(this, &PFK_SplashScreen::InitializeController);
    manager.InitializeGame();
    if (manager.IsSFXControllerAvailable())
        PFK_SFXController::Instance()->PlaySingleSFX(Generic::SoundType::GameSplash);
}

void PFK_SplashScreen::InitializeController() {
    // The splash scene is where both services start; without them the game
    // still runs, silent or with the default settings, and says why.
    if (auto* audio = PFK_SFXController::Instance()) {
        audio->LoadDefaultVolumes();
    } else {
        engine::Log::Error(
            "PFK_SplashScreen: the splash scene has no PFK_SFXController; the game runs silent");
    }
    if (auto* settings = PFK_GameSettings::Instance()) {
        settings->LoadStoredValues();
    } else {
        engine::Log::Error("PFK_SplashScreen: the splash scene has no PFK_GameSettings; the stored settings "
                           "are not applied");
    }
    // The wait counts from here and not from OnStart, so time spent initializing comes on top of
    // WaitTime. The routine waits on its own while the lines below carry on.
    StartRoutine(StartGame());
    GameManager::Instance().OnGameInitialized.Unsubscribe(this, &PFK_SplashScreen::InitializeController);
    AlignSavedPlayers(PFKSettings::GetTotalPlayers());
    PFK_SaveSystem::SaveProgress();
}

engine::Routine PFK_SplashScreen::StartGame() {
    co_await engine::WaitRealSeconds{WaitTime};
    LoadNextScene();
}

void PFK_SplashScreen::LoadNextScene() {
    // Set before the scene change, so the value is in place when the next scene starts.
    GameManager::Instance().SessionStartScene = Generic::Scenes::SplashScreen;
    GoToScene(GetWorld(), NextScene, false);
}

} // namespace Tamberworks::Playframe
