#include "ads/Relay_PrivacyConsent.h"

#include "ads/AdRelay.h"
#include "ads/ConsentDialogue.h"
#include "ads/PrivacySettings.h"
#include "ads/private/SecretMask.h"
#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <fmt/format.h>

namespace Tamberworks::Relay {
namespace {

using Shared::SharedUtils;

constexpr float DialogueTimeScale = 0.001f;
constexpr const char* LookupErrorPrefix =
    "Region Status : Validate EEA region status via Google service error: ";

} // namespace

void Relay_PrivacyConsent::Methods(engine::MethodTable& m) {
    m.Add("ShowConsent", &Relay_PrivacyConsent::ShowConsent);
    m.Add("HideConsent", &Relay_PrivacyConsent::HideConsent);
}

void Relay_PrivacyConsent::InitializePrivacy() {
    engine::Preferences& prefs = GetWorld().GetServices().Prefs();
    if (!prefs.Contains(ConsentKey)) prefs.SetInt(ConsentKey, QuestionOpen);
    // Only a question still open may need the screen once the region is known.
    if (prefs.GetInt(ConsentKey) == QuestionOpen && turn_ == 0) {
        TakeTurn();
    }
    StartRoutine(DetectRegionViaGoogleService());
}

engine::Routine Relay_PrivacyConsent::DetectRegionViaGoogleService() {
    const std::string url = PrivacySettings::LookupUrl();
    if (url.empty()) {
        // Not a failure of the network: the setting was left empty (a test build, say).
        SharedUtils::ShowMessage_Relay(std::string(LookupErrorPrefix) + "no lookup host is set");
        Region = EEARegionStatus::Unknown;
        InitializeConsent();
        co_return;
    }
    auto request = GetWorld().GetServices().Http().Get(url);
    co_await request;
    if (!request->Succeeded()) {
        SharedUtils::ShowMessage_Relay(LookupErrorPrefix + MaskSecrets(request->ErrorText()));
        Region = EEARegionStatus::Unknown;
    } else {
        const RegionReading reading = ReadRegionReply(request->Text());
        Region = reading.Region;
        if (!reading.Error.empty()) {
            // A reader's message may quote the reply.
            SharedUtils::ShowMessage_Relay(LookupErrorPrefix + MaskSecrets(reading.Error));
        } else {
            SharedUtils::ShowMessage_Relay("Region Status : " + ToString(Region));
        }
    }
    InitializeConsent();
}

void Relay_PrivacyConsent::InitializeConsent() {
    const char* path =
        SharedUtils::GameOrientation == Shared::Orientation::Portrait ? PortraitDialogue : LandscapeDialogue;
    engine::World& world = GetWorld();
    if (!ConsentDialogue) {
        // A missing dialogue matters only once it is to be shown (ShowConsent says so then).
        if (auto dialogue = world.Assets().Load<engine::Template>(path)) {
            ConsentDialogue = world.Spawn(*dialogue, &GetTransform());
            // Hidden until its turn comes: another dialogue may hold the screen.
            if (engine::SceneObject* copy = ConsentDialogue.Get()) copy->SetSwitchedOn(false);
        }
    }
    if (engine::SceneObject* dialogue = ConsentDialogue.Get()) {
        _consent = dialogue->FindBelow<Relay::ConsentDialogue>(true);
        if (Relay::ConsentDialogue* consent = _consent.Get()) consent->SetConsentComponent(this);
    }
    isConsentRequired();
    if (world.GetServices().Prefs().GetInt(ConsentKey) != QuestionOpen) {
        HideConsent();
    } else if (!ConsentDialogue) {
        // The question cannot be put: the game goes on without consent for
        // this run, and asks again on the next start.
        engine::Log::Error(
            fmt::format("Consent: the dialogue '{}' is missing; the player cannot be asked", path));
        HideConsent();
    } else {
        ShowConsent();
    }
}

bool Relay_PrivacyConsent::isConsentRequired() {
    if (Region == EEARegionStatus::InEEA) return true;
    GetWorld().GetServices().Prefs().SetInt(ConsentKey, ConsentSettled);
    return false;
}

bool Relay_PrivacyConsent::IsShowing() const {
    const engine::SceneObject* dialogue = ConsentDialogue.Get();
    return dialogue && dialogue->IsSwitchedOn();
}

void Relay_PrivacyConsent::ShowConsent() {
    engine::SceneObject* dialogue = ConsentDialogue.Get();
    if (!dialogue) {
        // Asked before the region is known (or with the dialogue missing): a
        // dialogue that cannot appear must not slow the game to a crawl.
        engine::Log::Warning("Consent: the dialogue cannot be shown (the region lookup has not answered yet, "
                             "or the dialogue is missing)");
        return;
    }
    wanted_ = true;
    if (hasTurn_) {
        Present();
        return;
    }
    if (turn_ != 0) return; // it opens when the dialogues before it are answered
    TakeTurn();
}

void Relay_PrivacyConsent::TakeTurn() {
    engine::Ref<Relay_PrivacyConsent> self = this;
    turn_ = GetWorld().GetServices().Dialogs().WaitTurn("Consent", [self] {
        if (!self) return;
        self->hasTurn_ = true;
        if (self->wanted_) self->Present();
    });
}

void Relay_PrivacyConsent::Present() {
    engine::SceneObject* dialogue = ConsentDialogue.Get();
    if (!dialogue) return;
    dialogue->SetSwitchedOn(true);
    GetWorld().GetTime().SetTimeScale(DialogueTimeScale);
}

void Relay_PrivacyConsent::GiveUpTurn() {
    const int turn = turn_;
    turn_ = 0;
    hasTurn_ = false;
    wanted_ = false;
    if (turn != 0) GetWorld().GetServices().Dialogs().EndTurn(turn);
}

void Relay_PrivacyConsent::OnTeardown() {
    GiveUpTurn();
}

void Relay_PrivacyConsent::HideConsent() {
    if (engine::SceneObject* dialogue = ConsentDialogue.Get()) dialogue->SetSwitchedOn(false);
    GetWorld().GetTime().SetTimeScale(1.0f);
    // Before the mediation starts: what waited behind the dialogue opens now.
    GiveUpTurn();
    AdRelay* relay = Owner().Get<AdRelay>();
    if (!relay) relay = AdRelay::Instance();
    if (!relay) return;
    if (!relay->IsInitialized) relay->StartMediation();
    relay->SetGDPRConsent();
}

} // namespace Tamberworks::Relay
