#pragma once
// The loading screen: shows a bar or a busy icon, loads the scene named in
// GameManager::NextSceneToLoad in the background with activation held back,
// eases the bar towards the load's progress, and switches to the target once
// the bar and the load are both nearly complete, behind a fade.

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Tamberworks::Playframe {

enum class LoadingTypes : int32_t { Bar = 0, Icon = 1 };

class PFK_LoadingScreen : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_LoadingScreen";

    float DelayTime = 3.0f; // game seconds before the background load starts
    LoadingTypes LoadingType = LoadingTypes::Bar;
    engine::Ref<engine::SceneObject> LoadingBar;
    engine::Ref<engine::Image> LoadingBarFill;
    engine::Ref<engine::SceneObject> LoadingIcon;
    std::shared_ptr<engine::SceneLoadOperation> Async;
    bool LevelLoadComplete = false;

    template <class V> void Fields(V& v) {
        v("DelayTime", DelayTime);
        v("LoadingType", LoadingType);
        v("LoadingBar", LoadingBar);
        v("LoadingBarFill", LoadingBarFill);
        v("LoadingIcon", LoadingIcon);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnFrame(double dt) override;

    void InitializeController();
    void InitializeAds();
    void KeepMusicPlaying();
    engine::Routine StartLevelLoad();
    engine::Routine ActivateLevel();

    float Fill() const;

private:
    void SetFill(float fill);
    float fill_ = 0.0f; // the bar's fill, also kept when no fill image is wired (the icon)
};

} // namespace Tamberworks::Playframe

ENGINE_ENUM_NAMES(Tamberworks::Playframe::LoadingTypes, ENGINE_ENUM_VALUE(Bar), ENGINE_ENUM_VALUE(Icon))
