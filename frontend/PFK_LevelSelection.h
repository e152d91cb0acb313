#pragma once
// The level selection screen: the buttons under a panel become numbered level
// buttons, open or locked by the saved progress and the project settings; the
// chosen level is highlighted, described and stored in the game manager
// before the screen moves on (or back).

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Tamberworks::Playframe {

class PFK_LevelSelection : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_LevelSelection";

    Generic::Scenes PreviousScene = Generic::Scenes::MainMenu;
    Generic::Scenes NextScene = Generic::Scenes::PlayerSelection;
    bool EnableLoadingScreen = true;
    float HighlightOffset = 0.0f;
    bool EnableDynamicLabels = true;
    bool EnableLevelInfo = false;
    std::vector<std::string> LevelInfo;
    engine::Ref<engine::SceneObject> LevelsPanel;
    engine::Ref<engine::SceneObject> HighlightState;
    engine::Ref<engine::SceneObject> InfoPanel;
    engine::Ref<engine::TextLabel> InfoText;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::LevelSelection;
    std::vector<engine::Ref<engine::Button>> LevelButtons;

    template <class V> void Fields(V& v) {
        v("PreviousScene", PreviousScene);
        v("NextScene", NextScene);
        v("EnableLoadingScreen", EnableLoadingScreen);
        v("HighlightOffset", HighlightOffset);
        v("EnableDynamicLabels", EnableDynamicLabels);
        v("EnableLevelInfo", EnableLevelInfo);
        v("LevelInfo", LevelInfo);
        v("LevelsPanel", LevelsPanel);
        v("HighlightState", HighlightState);
        v("InfoPanel", InfoPanel);
        v("InfoText", InfoText);
    }
    static void Methods(engine::MethodTable& m);

    void OnCreate() override;
    void OnStart() override;

    void SelectLevel(int32_t Level);
    void NextButton();
    void BackButton();
    void InitializeController();
    void InitializeLevels();
    void SwitchLevelState(int32_t Level);
    void SetSelectedLevel(int32_t index);
    void ButtonPressed();
};

} // namespace Tamberworks::Playframe
