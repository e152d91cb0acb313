// The wrapper's start-up chain, the interstitial interval and consent.

#include "ads/AdRelay.h"

#include "ads/RelaySettings.h"
#include "ads/Relay_Facebook.h"
#include "ads/Relay_GameAnalytics.h"
#include "ads/Relay_PrivacyConsent.h"
#include "ads/private/MediationReply.h"
#include "ads/private/SecretMask.h"
#include "kit/ServerPaths.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <fmt/format.h>

namespace Tamberworks::Relay {

using Shared::SharedUtils;

// The registered strings are separate from the C++ names, so renaming a method does not rename its
// entry in the table.
void AdRelay::Methods(engine::MethodTable& m) {
    m.Add("Initialize", &AdRelay::Initialize);
    m.Add("ShowConsentDialogue", &AdRelay::ShowConsentDialogue);
    m.Add("HideConsentDialogue", &AdRelay::HideConsentDialogue);
}

engine::AdNetwork& AdRelay::Network() {
    return GetWorld().GetServices().Ads();
}

// The interval also runs at start-up: with the timer on, no interstitial is allowed until one full
// wait has passed, for example 20 s with the default TimerValue. With it off, ads are allowed at
// once.
void AdRelay::OnServiceCreate() {
    adTimer = RelaySettings::Instance().TimerValue;
    if (RelaySettings::IsAdTimerEnabled()) {
        canShowAd = false;
        StartIntervalWait();
    } else {
        canShowAd = true;
    }
}

// The consent component on the owner marks that start-up has begun, so a repeated call returns
// without asking for consent again. _Privacy is set before InitializePrivacy runs, so the dialogue
// calls below already find the component during it.
void AdRelay::Initialize() {
    if (Owner().Get<Relay_PrivacyConsent>()) return;
    Relay_PrivacyConsent& privacy = Owner().Add<Relay_PrivacyConsent>();
    _Privacy = &privacy;
    privacy.InitializePrivacy();
}

void AdRelay::StartMediation() {
    SharedUtils::ShowMessage_Relay("Initializing Mediation!");
    // A second start while the keys are still on their way would initialise
    // the network twice; the running fetch ends in the initialisation anyway.
    if (fetching_) return;
    StartRoutine(FetchMediationData());
}

// Every path that runs to its end clears fetching_ and then calls LoadConsentView, so a missing
// address, a failed request or a refusal still leads on to the network's initialisation with the
// stored keys. A new early exit must do both, or StartMediation would keep returning early.
engine::Routine AdRelay::FetchMediationData() {
    fetching_ = true;
    SharedUtils::ShowMessage_Relay("Fetching mediation data from server !");
    engine::HttpClient& http = GetWorld().GetServices().Http();
    const std::string url = http.ServerUrl(Playframe::ServerPaths::MediationData);
    if (url.empty()) {
        // No server to ask (a build without one): the stored keys are used.
        SharedUtils::ShowError_Relay("Mediation data not fetched: no project server address is set");
        fetching_ = false;
        LoadConsentView();
        co_return;
    }
    if (SharedUtils::ProjectID == -1) {
        // The server knows no project -1: asking would only send the signature for nothing.
        SharedUtils::ShowError_Relay("Mediation data not fetched: the project id is not assigned, the stored "
                                     "keys stay in use. Sync Project First");
        fetching_ = false;
        LoadConsentView();
        co_return;
    }
    auto request = http.PostForm(url, {{"Signature", RelaySettings::GetSignature()},
                                       {"ProjectId", std::to_string(SharedUtils::ProjectID)},
                                       {"Platform", ToString(RelaySettings::GetPlatform())}});
    co_await request;
    if (!request->Succeeded()) {
        // The error text may repeat what was sent or received, so it is masked before logging, as
        // the refusal below is.
        SharedUtils::ShowError_Relay(MaskSecrets(request->ErrorText()));
    } else {
        const std::string text(request->Text());
        switch (ClassifyMediationReply(text)) {
        case MediationReplyKind::Refused:
            SharedUtils::ShowError_Relay(MaskSecrets(text));
            break;
        case MediationReplyKind::NoData:
            SharedUtils::ShowError_Relay("Mediation data is not available on the server for this project!");
            break;
        case MediationReplyKind::Data:
            if (auto reply = ReadMediationReply(text)) {
                RelaySettings::SetMediationDataFromServer(reply->Banners, reply->Keys);
                // The rows may have changed the interval, so the copy is refreshed. A wait already
                // running keeps the length it was started with; the new one counts from the next
                // StartIntervalWait.
                adTimer = RelaySettings::GetAdTimer();
                SharedUtils::ShowMessage_Relay("Mediation data fetched from server !");
            } else {
                // Unreadable rows would wipe the stored keys: keep them instead.
                SharedUtils::ShowError_Relay("Mediation data from the server could not be read; the stored "
                                             "keys stay in use");
            }
            break;
        }
    }
    fetching_ = false;
    LoadConsentView();
}

void AdRelay::LoadConsentView() {
    InitializeMediation();
}

void AdRelay::SetMediationKey() {
    // Reads the settings as they are now, so a key fetched from the server is picked up only when
    // this runs after the fetch has stored it.
    MED_KEY = RelaySettings::GetPlatform() == Shared::Platforms::Apple
                  ? RelaySettings::GetMediationKey_Apple()
                  : RelaySettings::GetMediationKey_Google();
}

void AdRelay::SetGDPRConsent() {
    // Only a stored 1 counts as consent; any other number reads as not given.
    ConsentGiven = GetWorld().GetServices().Prefs().GetInt(Relay_PrivacyConsent::ConsentKey) == 1;
}

void AdRelay::StartAnalytics() {
    SharedUtils::ShowMessage_Relay("Initializing Analytics !");
    // Each service is checked by its own component, so a second call adds neither twice and still
    // adds one that is absent.
    if (!Owner().Get<Relay_GameAnalytics>()) {
        Relay_GameAnalytics& analytics = Owner().Add<Relay_GameAnalytics>();
        _GameAnalytics = &analytics;
        analytics.InitializeAnalytics();
    }
    if (!Owner().Get<Relay_Facebook>()) Owner().Add<Relay_Facebook>();
}

void AdRelay::StartCrosspromo() {
    if (Owner().Get<TamberAds::TamberAds>()) return;
    SharedUtils::ShowMessage_Relay("Initializing Crosspromo!");
    crossPromoStarted_ = true;
    TamberAds::TamberAds& manager = Owner().Add<TamberAds::TamberAds>();
    _TamberAds = &manager;
    // The manager gets its host before Initialize, so the switches, interval and reports it reads
    // from this wrapper are in place when it starts.
    manager.SetHost(CrossPromoHost());
    manager.Initialize();
}

bool AdRelay::IsCrossPromoInitialized() const {
    // The reference is empty until StartCrosspromo has run, which answers false here just like a
    // manager that has not finished initialising.
    const TamberAds::TamberAds* manager = _TamberAds.Get();
    return manager && manager->isInitialized;
}

void AdRelay::ShowConsentDialogue() {
    if (Relay_PrivacyConsent* privacy = _Privacy.Get()) privacy->ShowConsent();
}

void AdRelay::HideConsentDialogue() {
    if (Relay_PrivacyConsent* privacy = _Privacy.Get()) privacy->HideConsent();
}

// ---------------------------------------------------------------- interval

bool AdRelay::CanShowAd() {
    // Without a relay object the answer is false, so callers need no check of their own.
    AdRelay* relay = Instance();
    return relay && relay->canShowAd;
}

// Blocks interstitials first, then either starts a new wait or, with the timer off, lifts the
// block again at once.
void AdRelay::ResetAdTimer() {
    canShowAd = false;
    if (RelaySettings::IsAdTimerEnabled()) {
        // Said so a QA run can see when an interstitial may come again.
        engine::Log::Info(
            fmt::format("AdRelay: the interval between interstitials restarts ({} s)", adTimer));
        StartIntervalWait();
    } else {
        canShowAd = true;
    }
}

void AdRelay::StartIntervalWait() {
    // The number is raised before the routine gets it, so the newest wait alone matches
    // intervalGeneration_ and all earlier ones are outdated.
    StartRoutine(IntervalWait(adTimer, ++intervalGeneration_));
}

// With 20 s, a wait begun at 0 and a reset at 15 leave two routines running. The first ends at 20
// holding generation 1 while the counter is 2, so it changes nothing; the second allows ads at 35.
engine::Routine AdRelay::IntervalWait(float seconds, uint64_t generation) {
    co_await engine::WaitRealSeconds{seconds};
    // A later reset began a full interval of its own; an earlier wait ending
    // must not cut it short.
    if (generation == intervalGeneration_) canShowAd = true;
}

void AdRelay::OnAppSuspend(bool paused) {
    // The pause state is passed on only once the network is initialised; earlier changes are
    // dropped, not kept for later.
    if (IsInitialized) Network().SetApplicationPaused(paused);
}

} // namespace Tamberworks::Relay
