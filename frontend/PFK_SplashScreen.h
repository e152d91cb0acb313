#pragma once
// The splash screen: shows the brand logo, prepares the save data, the stored
// volumes and settings, gives the save one record per character, and after
// its wait (real time, so a paused game does not hold it) fades to the next
// scene. It does not wait for the project server: the initializer syncs
// beside it and goes on after the splash has moved on.

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/TextureImage.h"

namespace Tamberworks::Playframe {

class PFK_SplashScreen : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_SplashScreen";

    Generic::Scenes NextScene = Generic::Scenes::MainMenu;
    float WaitTime = 3.0f; // seconds of real time
    engine::Ref<engine::TextureImage> BrandLogo;

    template <class V> void Fields(V& v) {
        v("NextScene", NextScene);
        v("WaitTime", WaitTime);
        v("BrandLogo", BrandLogo);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;

    void InitializeController();
    engine::Routine StartGame();
    void LoadNextScene();
};

} // namespace Tamberworks::Playframe
