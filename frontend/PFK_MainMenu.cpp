/*
 * Runs the main menu: its buttons start a game mode, open panels and links, share the game or
 * reset the progress. OnCreate asks the game to initialize, and the event that answers runs
 * InitializeController, which hides the buttons that the settings, the platform or the project
 * stage rule out. Both play buttons go through PlayMode, which leaves the mode and the start scene
 * in GameManager for what comes next. Settings, store and consent panels are reached through
 * instances that may be absent, and a message is then reported instead.
 */
#include "frontend/PFK_MainMenu.h"

#include "frontend/PFK_StoreManager.h"
#include "frontend/private/MenuSteps.h"
#include "session/GameManager.h"

#include "ads/AdRelay.h"
#include "ads/AdsManager.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::Playframe {
namespace {

using Generic::GameMode;
using Relay::AdsManager;
using Shared::Platforms;

// A social link still at its placeholder ("Not Fetched") hides its button.
void HideUnlessLinked(const engine::Ref<engine::SceneObject>& button, const std::string& link) {
    // Finds "Not" anywhere in the link, with that capital. It only switches off: a button already
    // off in the scene stays off when its link is real.
    if (link.find("Not") != std::string::npos) engine::SetSwitchedOnIfPresent(button, false);
}

} // namespace

void PFK_MainMenu::Methods(engine::MethodTable& m) {
    m.Add("PlayLevelsMode", &PFK_MainMenu::PlayLevelsMode);
    m.Add("PlaySurvivalMode", &PFK_MainMenu::PlaySurvivalMode);
    m.Add("ShareGame", &PFK_MainMenu::ShareGame);
    m.Add("OpenSettingsScreen", &PFK_MainMenu::OpenSettingsScreen);
    m.Add("OpenExitScreen", &PFK_MainMenu::OpenExitScreen);
    m.Add("CloseExitScreen", &PFK_MainMenu::CloseExitScreen);
    m.Add("ExitGame", &PFK_MainMenu::ExitGame);
    m.Add("OpenGameStore", &PFK_MainMenu::OpenGameStore);
    m.Add("PrivacyDialogue", &PFK_MainMenu::PrivacyDialogue);
    m.Add("OpenMoreGames", &PFK_MainMenu::OpenMoreGames);
    m.Add("RateGame", &PFK_MainMenu::RateGame);
    m.Add("Facebook", &PFK_MainMenu::Facebook);
    m.Add("Instagram", &PFK_MainMenu::Instagram);
    m.Add("Youtube", &PFK_MainMenu::Youtube);
    m.Add("ResetGame", &PFK_MainMenu::ResetGame);
}

void PFK_MainMenu::OnCreate() {
    GameManager::Instance().OnGameInitialized.Subscribe(this, &PFK_MainMenu::InitializeController);
    GameManager::Instance().InitializeGame();
    // Not tied to the event: the ads are asked for on creation, even if the game reports itself
    // initialized later.
    InitializeAds();
}

void PFK_MainMenu::OnStart() {
    if (GameManager::Instance().IsSFXControllerAvailable()) {
        PFK_SFXController* audio = PFK_SFXController::Instance();
        // Music held by the pause screen is resumed before the menu loop is asked for.
        audio->ResumMusicLoop();
        audio->PlayMusicLoop(Generic::SoundType::MenusMusic);
    }
    AdsManager::SceneLoadEvent(ToString(CurrentScene));
}

void PFK_MainMenu::OnTeardown() {
    // The icon and the video go with the menu. The banner from InitializeAds is not hidden here;
    // the loading screen hides it when it activates the next scene.
    AdsManager::HideCrosspromoIcon();
    AdsManager::HideCrosspromoVideo();
}

void PFK_MainMenu::InitializeController() {
    GameManager::Instance().OnGameInitialized.Unsubscribe(this, &PFK_MainMenu::InitializeController);
    const MainMenu_UI& ui = MainMenuUI;
    engine::SetSwitchedOnIfPresent(ui.ExitScreen, false);
    engine::SetSwitchedOnIfPresent(ui.GameStore, PFKSettings::IsGameStoreEnabled());
    engine::SetSwitchedOnIfPresent(ui.SurvivalButton, EnableSurvivalMode);
    HideUnlessLinked(ui.Facebook, PFKSettings::GetFacebookURL());
    HideUnlessLinked(ui.Youtube, PFKSettings::GetYoutubeURL());
    HideUnlessLinked(ui.Instagram, PFKSettings::GetInstagramURL());
    // Must stay below the general settings, because it overrides them: on this platform the store
    // button is off even when IsGameStoreEnabled() has just switched it on.
    if (PFKSettings::GetPlatform() == Platforms::UDP) {
        engine::SetSwitchedOnIfPresent(ui.GameStore, false);
        engine::SetSwitchedOnIfPresent(ui.RateUs, false);
        engine::SetSwitchedOnIfPresent(ui.MoreGames, false);
    }
    // Only a production build loses the reset button; in other stages it stays as the scene has
    // it.
    if (PFKSettings::GetProjectStage() == Stage::PRODUCTION) engine::SetSwitchedOnIfPresent(ui.Reset, false);
}

void PFK_MainMenu::InitializeAds() {
    AdsManager::ShowAds(Shared::PlacementNames::MainMenu);
    AdsManager::ShowBanner(Shared::PlacementNames::MainMenu);
    AdsManager::ShowCrosspromoIcon();
    AdsManager::ShowCrosspromoVideo();
}

void PFK_MainMenu::PlayLevelsMode() {
    PlayMode(GameMode::LevelMode);
}

void PFK_MainMenu::PlaySurvivalMode() {
    PlayMode(GameMode::SurvivalMode);
}

void PFK_MainMenu::PlayMode(GameMode mode) {
    // A second press while the fade is still running is dropped here, so it can neither change the
    // mode nor start another scene change.
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    GameManager::Instance().SessionStartScene = CurrentScene;
    GameManager::Instance().CurrentGameMode = mode;
    LoadNextScene();
}

void PFK_MainMenu::LoadNextScene() {
    // Read back from the game manager instead of being passed in, so CurrentGameMode has to be set
    // before this is called.
    const bool survival = GameManager::Instance().CurrentGameMode == GameMode::SurvivalMode;
    GoToScene(GetWorld(), survival ? SurvivalModeScene : NextScene, EnableLoadingScreen);
}

void PFK_MainMenu::ShareGame() {
    engine::EngineServices& services = GetWorld().GetServices();
    // The name and ShareText are joined with nothing between them, so ShareText has to bring its
    // own leading space. The link sent is the rating link.
    engine::ShareRequest request{services.App().ProductName + ShareText, PFKSettings::GetRateUsURL()};
    engine::Ref<PFK_MainMenu> self = this;
    services.Sharing().Share(std::move(request), this, [self](engine::ShareOutcome outcome) {
        // The outcome arrives through a callback, perhaps after the menu has gone, so the Ref is
        // tested before use. Only a completed share is thanked; other outcomes end without a word.
        if (outcome != engine::ShareOutcome::Shared || !self) return;
        ShowOkAlert(self->GetWorld(), "Share Successfull", "Thank you for sharing our game.", self.Get());
    });
}

void PFK_MainMenu::OpenSettingsScreen() {
    ButtonPressed();
    if (PFK_GameSettings* settings = PFK_GameSettings::Instance()) {
        settings->OpenSettings(false);
    } else {
        Shared::SharedUtils::ShowMessage_PFK(
            "PFK_GameSettings is not present in the scene or it is disabled: OpenSettingsScreen()");
    }
}

void PFK_MainMenu::OpenExitScreen() {
    ButtonPressed();
    engine::SetSwitchedOnIfPresent(MainMenuUI.ExitScreen, true);
}

void PFK_MainMenu::CloseExitScreen() {
    ButtonPressed();
    engine::SetSwitchedOnIfPresent(MainMenuUI.ExitScreen, false);
}

void PFK_MainMenu::ExitGame() {
    GetWorld().GetServices().RequestQuit();
}

void PFK_MainMenu::OpenGameStore() {
    ButtonPressed();
    // A store that exists but is not live is treated like a missing one, so OpenStore is not
    // called on a disabled object.
    if (PFK_StoreManager* store = PFK_StoreManager::Instance(); store && store->IsLive()) {
        store->OpenStore(false);
    } else {
        Shared::SharedUtils::ShowMessage_PFK(
            "PFK_StoreManager is not present in the scene or it is disabled: OpenGameStore()");
    }
}

void PFK_MainMenu::PrivacyDialogue() {
    if (Relay::AdRelay* relay = Relay::AdRelay::Instance()) {
        relay->ShowConsentDialogue();
    } else {
        Shared::SharedUtils::ShowWarning_PFK("AdRelay Instance Not Available !");
    }
}

void PFK_MainMenu::OpenMoreGames() {
    ButtonPressed();
    // The link is optional and differs by platform, so it is read only after this test; a platform
    // without one gets a warning in the log.
    if (const auto link = PFKSettings::GetMoreGamesURL()) {
        GetWorld().GetServices().Links().Open(*link);
    } else {
        engine::Log::Warning("PFK_MainMenu: this platform has no more-games link");
    }
}

void PFK_MainMenu::RateGame() {
    engine::EngineServices& services = GetWorld().GetServices();
    // Google and Apple use the review service, Amazon opens the rating link, and UDP does nothing,
    // its button being hidden by InitializeController. There is no default case, so a platform
    // added to the enum does nothing here until it gets its own.
    switch (PFKSettings::GetPlatform()) {
    case Platforms::Google:
    case Platforms::Apple:
        services.Review().Request();
        break;
    case Platforms::Amazon:
        services.Links().Open(PFKSettings::GetRateUsURL());
        break;
    case Platforms::UDP:
        break;
    }
}

void PFK_MainMenu::Facebook() {
    GetWorld().GetServices().Links().Open(PFKSettings::GetFacebookURL());
}

void PFK_MainMenu::Instagram() {
    GetWorld().GetServices().Links().Open(PFKSettings::GetInstagramURL());
}

void PFK_MainMenu::Youtube() {
    GetWorld().GetServices().Links().Open(PFKSettings::GetYoutubeURL());
}

void PFK_MainMenu::ResetGame() {
    // It cannot be undone, so it is asked first and confirmed after.
    engine::Alert question;
    question.Title = "Reset Progress";
    question.Message = "Reset all progress? Levels, coins and characters will be lost.";
    engine::Ref<PFK_MainMenu> self = this;
    question.Buttons.push_back({"Reset",
                                [self] {
                                    // Nothing is reset until this choice is taken, and if the menu
                                    // has gone by then the progress is left alone.
                                    if (!self) return;
                                    // The order matters: the record in memory is dropped and the
                                    // stored progress deleted before a default SaveData takes
                                    // their place, so LoadProgress starts from a new record and
                                    // not from the old values. Code that kept its own copy of the
                                    // shared pointer still holds the old record, so read
                                    // SaveData::Instance afresh after a reset.
                                    SaveData::Instance.reset();
                                    PFK_SaveSystem::DeleteProgress();
                                    SaveData::Instance = std::make_shared<SaveData>();
                                    PFK_SaveSystem::LoadProgress();
                                    ShowOkAlert(self->GetWorld(), "Progress Reset",
                                                "All levels, coins and characters are back to the start.",
                                                self.Get());
                                },
                                false});
    // Cancel carries no callback, so choosing it changes nothing.
    question.Buttons.push_back({"Cancel", {}, true});
    question.Requester = this;
    GetWorld().GetServices().Dialogs().Show(std::move(question));
}

void PFK_MainMenu::ButtonPressed() {
    PlayButtonSound();
}

} // namespace Tamberworks::Playframe
