#pragma once
// The consent dialogue's buttons: accept (consent given), close (the question
// stays open: no consent this run, asked again next start), and the brand's
// privacy-policy and terms-of-service pages, opened with the system.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Relay {

class Relay_PrivacyConsent;

class ConsentDialogue : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ConsentDialogue";

    engine::Ref<Relay_PrivacyConsent> _Privacy;

    static void Methods(engine::MethodTable& m);

    void SetConsentComponent(Relay_PrivacyConsent* privacy);
    void AcceptConsentStatus();
    void CloseConsentDialogue();
    void OpenPrivacyURL();
    void OpenTermsofServiceURL();

private:
    Relay_PrivacyConsent* Privacy();
};

} // namespace Tamberworks::Relay
