// The project server's conventions: each form's fields in the server's order
// (values encoded by the HTTP client, not here), the words that make a reply
// an error reply for each endpoint, and the two readers at their edges.

#include "kit/ProjectServer.h"
#include "kit/PFKVariables.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::PFKVariables;
using Tamberworks::Playframe::ProjectServer;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using Tamberworks::Shared::Platforms;

// Turns form fields into plain name and value pairs, keeping their order, so that a whole form can
// be compared in one expectation. The tests here call the form builders, refusal checks and reply
// readers directly with literal text, so no server or engine is needed.
std::vector<std::pair<std::string, std::string>> Pairs(const std::vector<engine::FormField>& form) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& field : form)
        pairs.emplace_back(field.Name, field.Value);
    return pairs;
}

TEST(ProjectServerTest, EachFormListsItsFieldsInTheServersOrder) {
    using P = std::vector<std::pair<std::string, std::string>>;
    // The signature holds both form separators and must come out unchanged; encoding it here as
    // well as in the client would encode it twice. The negative id checks that the sign is kept.
    EXPECT_EQ(Pairs(ProjectServer::ProjectForm(-7, "s&g=1", "2.0.1", Platforms::Amazon)),
              (P{{"ProjectId", "-7"}, {"Signature", "s&g=1"}, {"Version", "2.0.1"}, {"Platform", "Amazon"}}));
    EXPECT_EQ(Pairs(ProjectServer::PlacementsForm(40, "sig", Platforms::UDP)),
              (P{{"ProjectId", "40"}, {"Signature", "sig"}, {"Platform", "UDP"}}));
    // This form puts the signature before the project id, the reverse of the other two, and so
    // does its argument list.
    EXPECT_EQ(Pairs(ProjectServer::MediationForm("relay-sig", 40, Platforms::Apple)),
              (P{{"Signature", "relay-sig"}, {"ProjectId", "40"}, {"Platform", "Apple"}}));
}

TEST(ProjectServerTest, RefusalWordsDifferByEndpoint) {
    struct Case {
        const char* Reply;
        bool Project, Placements, Mediation;
    };
    // The rows differ in letter case on purpose. Project and placement checks ignore it, so
    // "sOrRy" counts for both, while mediation wants the exact word: "Invalid project" is a
    // refusal but "invalid project" is not. "Failed" means nothing to the placements check. An
    // empty reply matches no word, so none of the three reports it.
    const Case cases[] = {
        {"{\"ShowAds\": true}", false, false, false},
        {"Request FAILED", true, false, false},
        {"Failed", true, false, true},
        {"sOrRy", true, true, false},
        {"invalid project", true, true, false},
        {"Invalid project", true, true, true},
        {"Signature Mismatch", true, true, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply);
        EXPECT_EQ(ProjectServer::IsProjectRefusal(c.Reply), c.Project);
        EXPECT_EQ(ProjectServer::IsPlacementsRefusal(c.Reply), c.Placements);
        EXPECT_EQ(ProjectServer::IsMediationRefusal(c.Reply), c.Mediation);
    }
    EXPECT_TRUE(ProjectServer::HasNoMediationData("No Data"));
    EXPECT_FALSE(ProjectServer::HasNoMediationData("no data"));
}

TEST(ProjectServerTest, TheProjectRecordKeepsDefaultsForWhatItLeavesOutAndRefusesWhatIsNotIt) {
    // An unknown field is skipped whatever its shape, here an array. ShowAds is the one switch
    // checked here that is on when left out, so a reply that omits it leaves ads enabled.
    const auto defaults = PFKVariables::FromReply(R"({"Unknown": [1, 2], "TestAds": false})");
    ASSERT_TRUE(defaults) << defaults.Reason();
    EXPECT_TRUE(defaults->ShowAds);
    EXPECT_FALSE(defaults->TestAds || defaults->ShowCrossPromo || defaults->EnableLog);
    EXPECT_EQ(defaults->CampaignType, 0);

    // 3 is the highest campaign number accepted; the list below refuses its neighbour 4, and -1 at
    // the other end.
    const auto full =
        PFKVariables::FromReply(R"({"CampaignType": 3, "CampaignOverride": 0, "EnableLog": true})");
    ASSERT_TRUE(full) << full.Reason();
    EXPECT_EQ(full->CampaignType, 3);
    EXPECT_TRUE(full->EnableLog);

    // The huge number is the largest unsigned 64-bit value and would become -1 if narrowed to a
    // signed type. Types are strict too: 1 is not a boolean, 1.5 is not a campaign number, and
    // null does not count as a field left out. Text after a complete object refuses the whole
    // reply.
    for (const char* bad :
         {R"({"CampaignType": -1})", R"({"CampaignType": 4})", R"({"CampaignType": 18446744073709551615})",
          R"({"CampaignType": 1.5})", R"({"EnableLog": 1})", R"({"TestAds": null})", "null", "\"text\"",
          R"({"ShowAds": false} trailing)"}) {
        SCOPED_TRACE(bad);
        const auto refused = PFKVariables::FromReply(bad);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.Reason().empty());
    }
}

TEST(ProjectServerTest, PlacementsKeepTheRepliesOrderAndAnyNonZeroSwitchIsOn) {
    // Use is -3, missing and 0 in turn, which gives on, off and off. LevelFailed appears twice and
    // both rows are kept in place, neither merged nor sorted, and the extra field is ignored.
    const auto placements = ProjectServer::ReadPlacements(
        R"({"Data": [{"Placement": "LevelFailed", "PlacementType": "Both", "Use": -3},
                     {"Placement": "MainMenu", "PlacementType": "CrossPromo"},
                     {"Placement": "LevelFailed", "PlacementType": "Network", "Use": 0, "Extra": "x"}]})");
    ASSERT_TRUE(placements) << placements.Reason();
    EXPECT_EQ(*placements,
              std::vector<AdPlacements>({{true, PlacementNames::LevelFailed, PlacementTypes::Both},
                                         {false, PlacementNames::MainMenu, PlacementTypes::CrossPromo},
                                         {false, PlacementNames::LevelFailed, PlacementTypes::Network}}));

    // One bad row refuses the whole reply. Use may be left out, but if present it must be an
    // integer, so even 1.0 is refused. The last reply shows that the key "Data" is matched by
    // exact case, even with an empty list.
    const char* const refused[] = {
        R"({"Data": [{"PlacementType": "Both", "Use": 1}]})",       // no placement
        R"({"Data": [{"Placement": "MainMenu", "Use": 1}]})",       // no type
        R"({"Data": [{"Placement": 0, "PlacementType": "Both"}]})", // a number, not a name
        R"({"Data": [{"Placement": "MainMenu", "PlacementType": "Both", "Use": 1.0}]})",
        R"({"Data": ["MainMenu"]})",
        R"({"Data": {"Placement": "MainMenu"}})",
        R"({"data": []})",
    };
    for (const char* reply : refused) {
        SCOPED_TRACE(reply);
        const auto read = ProjectServer::ReadPlacements(reply);
        ASSERT_FALSE(read);
        EXPECT_FALSE(read.Reason().empty());
    }
}

} // namespace
