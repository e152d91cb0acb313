/*
 * Carries out the consent dialogue's buttons, which the engine reaches by the names registered in
 * Methods. Accepting stores the settled mark in the preferences and then hides the dialogue
 * through its Relay_PrivacyConsent component; closing hides it and stores nothing. The two link
 * buttons share one helper, which takes the brand from RelaySettings and that brand's address from
 * PrivacySettings.
 */
#include "ads/ConsentDialogue.h"

#include "ads/PrivacySettings.h"
#include "ads/RelaySettings.h"
#include "ads/Relay_PrivacyConsent.h"
#include "kit/SharedUtils.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

namespace Tamberworks::Relay {
namespace {

// The member pointer picks the address to open. A brand without an entry and an entry with an
// empty address both end in the message.
void OpenBrandLink(engine::World& world, std::string BrandLinks::*which, const char* what) {
    const Shared::Brands brand = RelaySettings::GetBrand();
    const auto links = PrivacySettings::LinksOf(brand);
    if (!links || (*links).*which == "") {
        Shared::SharedUtils::ShowMessage_Relay(std::string("No ") + what + " address is set for " +
                                               ToString(brand));
        return;
    }
    world.GetServices().Links().Open((*links).*which);
}

} // namespace

void ConsentDialogue::Methods(engine::MethodTable& m) {
    m.Add("AcceptConsentStatus", &ConsentDialogue::AcceptConsentStatus);
    m.Add("CloseConsentDialogue", &ConsentDialogue::CloseConsentDialogue);
    m.Add("OpenPrivacyURL", &ConsentDialogue::OpenPrivacyURL);
    m.Add("OpenTermsofServiceURL", &ConsentDialogue::OpenTermsofServiceURL);
}

void ConsentDialogue::SetConsentComponent(Relay_PrivacyConsent* privacy) {
    _Privacy = privacy;
}

// Searches above the owner only while no component is held, and keeps what it finds. The result
// can be null, so callers test it.
Relay_PrivacyConsent* ConsentDialogue::Privacy() {
    if (!_Privacy) _Privacy = Owner().FindAbove<Relay_PrivacyConsent>();
    return _Privacy.Get();
}

void ConsentDialogue::AcceptConsentStatus() {
    // Stored before the component is looked up, so the answer is kept even when none is found.
    GetWorld().GetServices().Prefs().SetInt(Relay_PrivacyConsent::ConsentKey,
                                            Relay_PrivacyConsent::ConsentSettled);
    if (Relay_PrivacyConsent* privacy = Privacy()) privacy->HideConsent();
}

void ConsentDialogue::CloseConsentDialogue() {
    if (Relay_PrivacyConsent* privacy = Privacy()) privacy->HideConsent();
}

void ConsentDialogue::OpenPrivacyURL() {
    OpenBrandLink(GetWorld(), &BrandLinks::PrivacyPolicy, "privacy policy");
}

void ConsentDialogue::OpenTermsofServiceURL() {
    OpenBrandLink(GetWorld(), &BrandLinks::TermsOfService, "terms of service");
}

} // namespace Tamberworks::Relay
