#include "frontend/PFK_LoadingScreen.h"

#include "session/GameManager.h"

#include "ads/AdsManager.h"
#include "kit/FadeSystem.h"
#include "kit/PFK_SFXController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Playframe {
namespace {

using Generic::Scenes;
using Relay::AdsManager;

// Linear interpolation with the amount clamped to 0..1.
float Toward(float from, float to, double amount) {
    return from + (to - from) * static_cast<float>(std::clamp(amount, 0.0, 1.0));
}

} // namespace

void PFK_LoadingScreen::Methods(engine::MethodTable& m) {
    m.Add("StartLevelLoad", &PFK_LoadingScreen::StartLevelLoad);
    m.Add("ActivateLevel", &PFK_LoadingScreen::ActivateLevel);
}

void PFK_LoadingScreen::OnStart() {
    InitializeController();
    KeepMusicPlaying();
    StartRoutine(StartLevelLoad());
    InitializeAds();
}

void PFK_LoadingScreen::InitializeController() {
    if (auto* bar = LoadingBar.Get()) bar->SetSwitchedOn(false);
    if (auto* icon = LoadingIcon.Get()) icon->SetSwitchedOn(false);
    SetFill(0.0f);
    // Both visuals were switched off above, so whichever one the scene had on, only the chosen
    // type ends up showing.
    auto* shown = LoadingType == LoadingTypes::Icon ? LoadingIcon.Get() : LoadingBar.Get();
    if (shown) shown->SetSwitchedOn(true);
}

// The screen shows for seconds: music stopped by a level's end starts again
// here and music paused by the pause screen goes on, so the wait is never
// silent. Menu music already playing carries on untouched.
void PFK_LoadingScreen::KeepMusicPlaying() {
    if (!GameManager::Instance().IsSFXControllerAvailable()) return;
    PFK_SFXController* audio = PFK_SFXController::Instance();
    const engine::AudioSource* music = audio->BGAudioSource.Get();
    if (!music) return;
    if (music->Paused()) {
        audio->ResumMusicLoop();
    } else if (!music->IsPlaying()) {
        // Stopping what is already silent clears the menu music's started
        // flag, so the menu loop starts from its beginning.
        audio->StopMusicLoop();
        audio->PlayMusicLoop(Generic::SoundType::MenusMusic);
    }
}

void PFK_LoadingScreen::InitializeAds() {
    AdsManager::ShowAds(Shared::PlacementNames::LoadingScreen);
    AdsManager::ShowCrosspromoNativeAd();
}

// Without a fill image the value comes from fill_, so the icon type runs through the same easing
// and thresholds as the bar.
float PFK_LoadingScreen::Fill() const {
    const engine::Image* fill = LoadingBarFill.Get();
    return fill ? fill->FillAmount() : fill_;
}

void PFK_LoadingScreen::SetFill(float fill) {
    fill_ = std::clamp(fill, 0.0f, 1.0f);
    if (auto* image = LoadingBarFill.Get()) image->SetFillAmount(fill_);
}

engine::Routine PFK_LoadingScreen::StartLevelLoad() {
    co_await engine::WaitGameSeconds{DelayTime};
    const std::string target = ToString(GameManager::Instance().NextSceneToLoad);
    Async = GetWorld().Scenes().LoadInBackground(target);
    if (!Async) {
        // Logged by the loader. The player is not left on this screen: the main menu is always there.
        engine::Log::Error(fmt::format(
            "PFK_LoadingScreen: '{}' is not a scene of this build; going to the main menu", target));
        FadeToScene(GetWorld(), ToString(Scenes::MainMenu));
        co_return;
    }
    // Has to be set before the wait below, or the scene could switch as soon as it is loaded,
    // ahead of ActivateLevel.
    Async->AllowSceneActivation = false;
    co_await Async;
}

void PFK_LoadingScreen::OnFrame(double dt) {
    if (!Async || Async->IsDone()) return;
    const float f = Fill();
    const float p = Async->Progress(); // a load held back from activation stops at 0.9
    // Each frame closes a share dt of the gap: fill 0.5, progress 0.9 and dt 0.1 give 0.54. From
    // 0.8 on the target is 1.0 at five times the rate, so the same dt takes 0.8 to 0.9.
    if (f < 0.8f) {
        SetFill(Toward(f, p, dt));
    } else if (f != 1.0f) {
        SetFill(Toward(f, 1.0f, 5.0 * dt));
        // Easing approaches 1.0 in ever smaller steps, hence the 0.98 threshold. The flag stops
        // later frames from starting a second ActivateLevel while the first is still waiting.
        if (Fill() >= 0.98f && p >= 0.9f && !LevelLoadComplete) {
            LevelLoadComplete = true;
            StartRoutine(ActivateLevel());
        }
    }
}

engine::Routine PFK_LoadingScreen::ActivateLevel() {
    if (GameManager::Instance().NextSceneToLoad == Scenes::GamePlay &&
        GameManager::Instance().IsSFXControllerAvailable())
        PFK_SFXController::Instance()->CrossFadeMusicLoop(Generic::SoundType::GamePlayMusic);
    AdsManager::HideCrosspromoNativeAd();
    AdsManager::HideBanner();
    // Covers the activation with the fader's fade-out; the fader loads nothing itself.
    if (FadeSystem* fader = FadeSystem::Instance()) fader->LoadScene(std::nullopt);
    // Gives the fade a second to cover the screen before the scene is released.
    co_await engine::WaitGameSeconds{1.0};
    if (Async) Async->AllowSceneActivation = true;
}

} // namespace Tamberworks::Playframe
