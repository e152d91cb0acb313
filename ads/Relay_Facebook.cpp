/*
 * Initialises the social service when the component is created, or only reports activation if the
 * service is already running, and turns its screen callback into a change of game speed.
 */
#include "ads/Relay_Facebook.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::Relay {

void Relay_Facebook::OnCreate() {
    engine::SocialService& social = GetWorld().GetServices().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // Activation waits for InitCallback, which asks the service whether initialising worked.
    social.Initialize(
        this, [this] { InitCallback(); }, [this](bool shown) { OnHideGame(shown); });
}

void Relay_Facebook::InitCallback() {
    engine::SocialService& social = GetWorld().GetServices().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
    } else {
        engine::Log::Info("Failed to Initialize the Facebook SDK");
    }
}

void Relay_Facebook::OnHideGame(bool isGameShown) {
    // Returning to the game sets the scale to 1, whatever it was before.
    GetWorld().GetTime().SetTimeScale(isGameShown ? 1.0f : 0.0001f);
}

} // namespace Tamberworks::Relay
