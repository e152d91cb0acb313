#pragma once
// Every scene change of the game goes through the fader: the screen fades to
// black, the next scene is loaded behind it, and the screen fades back in.
// The fade is a state animation of an overlay loaded from resources (a
// landscape and a portrait version, by the project's orientation) whose
// FadeEvents relay reports the end of the fade-out. Kept across scene loads;
// a later copy destroys itself.
//
// Without a usable overlay (missing, or its animation lacks the "FadeOut" and
// "FadeIn" triggers) the fader says so once and changes scenes without a
// fade, so the game goes on.

#include "kit/PersistentService.h"

#include "engine/animation/StateAnimator.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace Tamberworks::Playframe {

class FadeSystem : public PersistentService<FadeSystem> {
public:
    static constexpr const char* TypeName = "FadeSystem";
    static constexpr const char* LandscapeOverlay = "Tamberworks/FadeSystem/Fader (Landscape)";
    static constexpr const char* PortraitOverlay = "Tamberworks/FadeSystem/Fader (Portrait)";

    engine::Ref<engine::StateAnimator> fadeAnim;
    std::optional<std::string> SceneName;
    engine::Event<> OnSceneLoaded;

    static void Methods(engine::MethodTable& m);

    // Fades out and loads `sceneName` behind the black screen; with none,
    // fades out and back in without loading. Returns at once.
    void LoadScene(std::optional<std::string> sceneName);
    void InitializeFade();
    void OnLoadSceneCompleted();

protected:
    void OnServiceCreate() override { InitializeFade(); }

private:
    bool CanFade();
    bool awaitingFadeOut_ = false;
    bool warnedNoFade_ = false; // said once per fader
};

// Every scene change of the game: through the fader, or straight there when
// the game runs without one (a test, a start that went wrong).
void FadeToScene(engine::World& world, const std::string& scene);

// On the overlay: the fade-out animation calls OnFadeCompleted at its end.
class FadeEvents : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "FadeEvents";
    static void Methods(engine::MethodTable& m);
    void OnFadeCompleted();
};

} // namespace Tamberworks::Playframe
