#include "kit/FadeSystem.h"

#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Playframe {

void FadeSystem::Methods(engine::MethodTable& m) {
    m.Add("OnLoadSceneCompleted", &FadeSystem::OnLoadSceneCompleted);
}

void FadeSystem::InitializeFade() {
    const char* path = Shared::SharedUtils::GameOrientation == Shared::Orientation::Portrait
                           ? PortraitOverlay
                           : LandscapeOverlay;
    engine::World& world = GetWorld();
    if (auto overlay = world.Assets().Load<engine::Template>(path)) {
        world.Spawn(*overlay, &GetTransform());
    } else {
        engine::Log::Error(
            fmt::format("FadeSystem: the overlay '{}' is missing; scenes change without a fade", path));
    }
    fadeAnim = Owner().FindBelow<engine::StateAnimator>(true);
}

bool FadeSystem::CanFade() {
    engine::StateAnimator* animator = fadeAnim.Get();
    if (animator && animator->HasTrigger("FadeOut") && animator->HasTrigger("FadeIn")) return true;
    if (!warnedNoFade_) {
        warnedNoFade_ = true;
        engine::Log::Error(
            "FadeSystem: the overlay has no animator with the triggers \"FadeOut\" and \"FadeIn\"; scenes "
            "change without a fade");
    }
    return false;
}

void FadeSystem::LoadScene(std::optional<std::string> sceneName) {
    if (!CanFade()) {
        if (sceneName) GetWorld().Scenes().ChangeScene(*sceneName);
        return;
    }
    fadeAnim->SetTrigger("FadeOut");
    // A none keeps the name already held: a second call during the fade only
    // adds its own fade-in.
    if (sceneName) SceneName = std::move(sceneName);
    // One subscription per fade-out: a second call during it folds into the
    // first (one load, one fade-in), and none is left over once it has ended.
    if (!awaitingFadeOut_) OnSceneLoaded.Subscribe(this, &FadeSystem::OnLoadSceneCompleted);
    awaitingFadeOut_ = true;
}

void FadeSystem::OnLoadSceneCompleted() {
    if (SceneName) GetWorld().Scenes().ChangeScene(*SceneName);
    OnSceneLoaded.Unsubscribe(this, &FadeSystem::OnLoadSceneCompleted);
    awaitingFadeOut_ = false;
    SceneName.reset();
    // The overlay survives the load, so the fade-in plays over the new scene.
    if (engine::StateAnimator* animator = fadeAnim.Get()) animator->SetTrigger("FadeIn");
}

void FadeToScene(engine::World& world, const std::string& scene) {
    if (FadeSystem* fader = FadeSystem::Instance()) {
        fader->LoadScene(scene);
    } else {
        world.Scenes().ChangeScene(scene);
    }
}

void FadeEvents::Methods(engine::MethodTable& m) {
    m.Add("OnFadeCompleted", &FadeEvents::OnFadeCompleted);
}

void FadeEvents::OnFadeCompleted() {
    FadeSystem* fader = FadeSystem::Instance();
    if (fader && !fader->OnSceneLoaded.Empty()) fader->OnSceneLoaded.Raise();
}

} // namespace Tamberworks::Playframe
