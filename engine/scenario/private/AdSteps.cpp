/*
 * Finds the full-screen test ad that a script step can answer, and says in Why when there is none
 * to tap.
 */
#include "engine/scenario/private/AdSteps.h"

#include "engine/adview/TestAdOverlay.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/services/LocalAdNetwork.h"

namespace engine::scenario {

TestAdOnScreen FindTestAd(World& world) {
    TestAdOnScreen ad;
    // The pointer form of dynamic_cast gives null for another kind of network, which becomes a
    // reason instead of an exception.
    const auto* network = dynamic_cast<const LocalAdNetwork*>(&world.GetServices().Ads());
    if (!network) {
        ad.Why = "the ad network is not the local one, whose test ads a script can answer";
        return ad;
    }
    switch (network->OnScreen()) {
    case LocalAdNetwork::FullScreen::None:
        ad.Why = "no test ad is on screen";
        return ad;
    case LocalAdNetwork::FullScreen::Interstitial:
        ad.CloseButton = world.Find(TestAdOverlay::InterstitialClosePath);
        break;
    case LocalAdNetwork::FullScreen::RewardedVideo:
        ad.CloseButton = world.Find(TestAdOverlay::VideoClosePath);
        ad.IsVideo = true;
        ad.SecondsLeft = network->VideoSecondsLeft();
        break;
    }
    // The network can report an ad before its button can be found; IsVideo and SecondsLeft are
    // already filled in then, so callers should test CloseButton, not those.
    if (!ad.CloseButton) ad.Why = "the test ad's close button is not drawn yet";
    return ad;
}

} // namespace engine::scenario
