#pragma once
// The main menu: starts level mode or survival mode (once: a second press is
// ignored), shows its buttons by the project settings, opens the settings
// panel, the exit screen, the store and the consent dialogue, opens the store,
// developer and social links, shares the game, asks for a rating and resets
// the saved progress. Every button of the scene calls one of its operations.

#include "frontend/MainMenu_UI.h"

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"

namespace Tamberworks::Playframe {

class PFK_MainMenu : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_MainMenu";
    static constexpr const char* ShareText = "\n Get this game now , It is awesome !";

    Generic::Scenes NextScene = Generic::Scenes::MainMenu;
    bool EnableLoadingScreen = false;
    bool EnableSurvivalMode = false;
    Generic::Scenes SurvivalModeScene = Generic::Scenes::GamePlay;
    MainMenu_UI MainMenuUI;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::MainMenu;

    template <class V> void Fields(V& v) {
        v("NextScene", NextScene);
        v("EnableLoadingScreen", EnableLoadingScreen);
        v("EnableSurvivalMode", EnableSurvivalMode);
        v("SurvivalModeScene", SurvivalModeScene);
        v("MainMenuUI", MainMenuUI);
        v("CurrentScene", CurrentScene);
    }
    static void Methods(engine::MethodTable& m);

    void OnCreate() override;
    void OnStart() override;
    void OnTeardown() override;

    void PlayLevelsMode();
    void PlaySurvivalMode();
    void ShareGame();
    void OpenSettingsScreen();
    void OpenExitScreen();
    void CloseExitScreen();
    void ExitGame();
    void OpenGameStore();
    void PrivacyDialogue();
    void OpenMoreGames();
    void RateGame();
    void Facebook();
    void Instagram();
    void Youtube();
    void ResetGame();

    void InitializeController();
    void InitializeAds();
    void LoadNextScene();
    void ButtonPressed();

private:
    void PlayMode(Generic::GameMode mode);
};

} // namespace Tamberworks::Playframe
