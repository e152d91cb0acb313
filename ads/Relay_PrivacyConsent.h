#pragma once
// The consent flow the mediation wrapper starts before the ad network: the
// region is looked up (a GET of "getconfig/pubvendors" on the lookup host,
// a setting), and a player in the European Economic Area is asked once for
// consent to personalised ads through a dialogue loaded from resources. The
// answer lives in the preference "ConsentGiven": 2 while the question is
// open, 1 once consent is given or not needed (outside the EEA, or where the
// region cannot be told). Settling the question starts the mediation (the
// first time) and hands the consent to the wrapper; the main menu may open
// the dialogue again.
//
// While the dialogue is up the game runs at a thousandth of its speed; hiding
// it sets the time scale back to 1.
//
// The dialogue waits its turn among the game's dialogues (engine::AlertDialogs):
// its place is taken when the flow starts, before the region is known, so a
// question raised while the lookup runs (the reminders' permission) comes
// after it; where no consent is asked, the place is given up.

#include "ads/RegionReply.h"

#include "engine/core/Behaviour.h"

namespace Tamberworks::Relay {

class ConsentDialogue;

class Relay_PrivacyConsent : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Relay_PrivacyConsent";
    static constexpr const char* ConsentKey = "ConsentGiven";
    static constexpr const char* LandscapeDialogue =
        "Tamberworks/AdRelay/Privacy/Prefabs/Consent-Dialogue (Landscape)";
    static constexpr const char* PortraitDialogue =
        "Tamberworks/AdRelay/Privacy/Prefabs/Consent-Dialogue (Portrait)";
    static constexpr int QuestionOpen = 2;
    static constexpr int ConsentSettled = 1;

    engine::Ref<Relay::ConsentDialogue> _consent;
    engine::Ref<engine::SceneObject> ConsentDialogue;
    EEARegionStatus Region = EEARegionStatus::Unknown;

    static void Methods(engine::MethodTable& m);

    void InitializePrivacy();
    engine::Routine DetectRegionViaGoogleService();
    void InitializeConsent();
    bool isConsentRequired();
    void ShowConsent();
    void HideConsent();

    bool IsShowing() const;

    void OnTeardown() override;

private:
    void TakeTurn();
    void Present();
    void GiveUpTurn();

    int turn_ = 0;        // the dialogue's place among the game's dialogues; 0: none
    bool hasTurn_ = false; // that place has reached the screen
    bool wanted_ = false;  // ShowConsent asked for the dialogue to be up
};

} // namespace Tamberworks::Relay
