// The start-up requests as the game makes them: the probe, the project record
// and the placements, read with the game's own reply checks and readers.

#include "ServerFixture.h"

#include "kit/AdPlacements.h"
#include "kit/JsonHelper.h"
#include "kit/SharedUtils.h"
#include "tools/project-server/EndpointPaths.h"
#include "tools/project-server/SqliteDatabase.h"

#include <nlohmann/json.hpp>

namespace project_server::test {
namespace {

using Tamberworks::Playframe::AdPlacementsServer;
using Tamberworks::Shared::JsonHelper;
using Tamberworks::Shared::SharedUtils;

// Adds nothing to ServerTest; it gives these tests a suite name of their own, with a fresh store
// and server for each test.
class StartupEndpointsTest : public ServerTest {};

TEST_F(StartupEndpointsTest, TheProbeAnswers) {
    auto result = Client().Get(std::string(paths::kProbe));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, "OK");
}

TEST_F(StartupEndpointsTest, TheProjectRecordIsThePlatformsStoredRecord) {
    // All six values differ from the defaults checked for Google further down, so a record taken
    // from the wrong platform, or a member left unset, shows up.
    store_->SetFlags(1, Platforms::UDP,
                     {.TestAds = true,
                      .ShowAds = false,
                      .ShowCrossPromo = true,
                      .EnableLog = true,
                      .CampaignType = 1,
                      .CampaignOverride = 3});
    const std::string udp = Body(std::string(paths::kProjectRecord), ProjectFields("UDP"));
    EXPECT_FALSE(SharedUtils::HasError_PFK(udp, false)) << udp;
    // Parsed before comparing, so neither the order of the members nor the spacing matters here.
    EXPECT_EQ(
        nlohmann::json::parse(udp),
        nlohmann::json::parse(R"({"TestAds":true,"ShowAds":false,"ShowCrossPromo":true,"EnableLog":true,)"
                              R"("CampaignType":1,"CampaignOverride":3})"));

    // Only UDP was given flags above, so this also shows that setting one platform leaves the
    // other alone. Here the text is compared as it stands, which fixes the order of the members
    // and the compact form.
    const std::string google = Body(std::string(paths::kProjectRecord), ProjectFields("Google"));
    EXPECT_EQ(google, R"({"TestAds":false,"ShowAds":true,"ShowCrossPromo":false,"EnableLog":false,)"
                      R"("CampaignType":0,"CampaignOverride":0})")
        << "a platform never given a record answers the defaults, every member present";
}

TEST_F(StartupEndpointsTest, PlacementsComeWrappedInTheirOrder) {
    // The second row has Use 0 and is still expected in the reply: the server sends such rows
    // instead of filtering them out.
    store_->SetPlacements(1, Platforms::Google,
                          {{PlacementNames::LevelFailed, PlacementTypes::Both, 1},
                           {PlacementNames::MainMenu, PlacementTypes::CrossPromo, 0}});
    const std::string body = Body(std::string(paths::kAdPlacements), ProjectFields());
    // The flag is true for placements and false for the project record. It matters here because
    // the name "LevelFailed" contains "Failed", which a plain search for that word would take for
    // a refusal.
    EXPECT_FALSE(SharedUtils::HasError_PFK(body, true))
        << "\"LevelFailed\" is a name, not a refusal: " << body;
    auto placements = JsonHelper::FromJson<AdPlacementsServer>(body);
    ASSERT_TRUE(placements) << body;
    ASSERT_EQ(placements->size(), 2u);
    EXPECT_EQ((*placements)[0].Placement, "LevelFailed");
    EXPECT_EQ((*placements)[0].PlacementType, "Both");
    EXPECT_EQ((*placements)[0].Use, 1);
    EXPECT_EQ((*placements)[1].Placement, "MainMenu");
    EXPECT_EQ((*placements)[1].Use, 0);

    // UDP was given no placements, so this shows both that Google's rows stay with Google and that
    // an empty list keeps its wrapper.
    const std::string none = Body(std::string(paths::kAdPlacements), ProjectFields("UDP"));
    EXPECT_EQ(none, R"({"Data":[]})");
    EXPECT_TRUE(JsonHelper::FromJson<AdPlacementsServer>(none)->empty());
}

// Each bad request, against both start-up paths: refused in words each
// path's own check in the game recognises.
TEST_F(StartupEndpointsTest, BadRequestsAreRefusedInWordsTheGameReads) {
    struct Case {
        const char* What;
        httplib::Params Fields;
        const char* Starts;
    };
    // Several ids would pass for project 1 if read loosely: a lenient parser stops after the 1 in
    // "1 OR 1=1" and accepts "+1", and 4294967297 is 2^32 + 1, which wraps to 1 in 32 bits.
    // "Apple" is a known name the project is not published on, while "google" is not a known name
    // at all, so their messages differ.
    const std::vector<Case> cases = {
        {"wrong signature", ProjectFields("Google", kSignature + "x"), "Invalid Signature"},
        {"empty signature", ProjectFields("Google", ""), "Invalid Request: empty Signature"},
        {"no such project",
         {{"ProjectId", "99"}, {"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Project"},
        {"not published there", ProjectFields("Apple"), "Invalid Platform"},
        {"platform in the wrong case", ProjectFields("google"),
         "Invalid Request: Platform is not a known name"},
        {"project id not a number",
         {{"ProjectId", "1 OR 1=1"}, {"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Request: ProjectId is not a decimal number"},
        {"project id with a sign",
         {{"ProjectId", "+1"}, {"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Request: ProjectId is not a decimal number"},
        {"project id out of range",
         {{"ProjectId", "4294967297"}, {"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Request: ProjectId is not a decimal number"},
        {"missing project id",
         {{"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Request: missing field ProjectId"},
        {"missing platform",
         {{"ProjectId", "1"}, {"Signature", kSignature}},
         "Invalid Request: missing field Platform"},
        {"project id twice",
         {{"ProjectId", "1"}, {"ProjectId", "2"}, {"Signature", kSignature}, {"Platform", "Google"}},
         "Invalid Request: field ProjectId given twice"},
    };
    for (const auto& c : cases) {
        // Body also demands status 200, so a refusal must arrive as an ordinary reply whose text
        // alone says what is wrong.
        const std::string record = Body(std::string(paths::kProjectRecord), c.Fields);
        EXPECT_TRUE(record.starts_with(c.Starts)) << c.What << ": " << record;
        EXPECT_TRUE(SharedUtils::HasError_PFK(record, false)) << c.What << ": " << record;
        // The same fields go to the second path, so both must give the same reason. The game's
        // check runs with its other flag there, and the wording has to satisfy both.
        const std::string placements = Body(std::string(paths::kAdPlacements), c.Fields);
        EXPECT_TRUE(placements.starts_with(c.Starts)) << c.What << ": " << placements;
        EXPECT_TRUE(SharedUtils::HasError_PFK(placements, true)) << c.What << ": " << placements;
    }
}

TEST_F(StartupEndpointsTest, FieldsAreReadFromTheBodyOnly) {
    // The query holds a complete and valid set of fields, so the refusal can only come from the
    // server not looking there. The check stops before the field's name and does not depend on
    // which one is missed first.
    auto result = Client().Post(std::string(paths::kProjectRecord) +
                                    "?ProjectId=1&Platform=Google&Signature=" + kSignature,
                                "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->body.starts_with("Invalid Request: missing field")) << result->body;
}

TEST_F(StartupEndpointsTest, AMultipartFormIsReadLikeAnUrlencodedOne) {
    // Each item is a name, a content, a file name and a content type. The empty file name makes it
    // a plain form field instead of an upload.
    httplib::MultipartFormDataItems items = {{"ProjectId", "1", "", ""},
                                             {"Signature", kSignature, "", ""},
                                             {"Version", "0.1.0", "", ""},
                                             {"Platform", "Google", "", ""}};
    auto result = Client().Post(std::string(paths::kProjectRecord), items);
    ASSERT_TRUE(result);
    EXPECT_FALSE(SharedUtils::HasError_PFK(result->body, false)) << result->body;
    // ShowAds is true in the default record for Google, so finding it shows that a real record
    // came back and not just a text the refusal check let through.
    EXPECT_NE(result->body.find("\"ShowAds\":true"), std::string::npos);
}

TEST_F(StartupEndpointsTest, AnOversizedBodyIsRefusedBeforeItIsRead) {
    httplib::Params fields = ProjectFields();
    // 200 * 1024 is 204800 bytes of padding. The other fields are valid, so size is the only
    // ground for refusing.
    fields.emplace("Padding", std::string(200 * 1024, 'p'));
    // Post is used instead of Body, because Body would report a status other than 200 as a
    // failure.
    auto result = Post(std::string(paths::kProjectRecord), fields);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
}

TEST_F(StartupEndpointsTest, AStoreThatFailsGivesAServerErrorNotAnAnswer) {
    // A store that cannot be read: its tables gone behind the server's back.
    {
        auto database = std::make_unique<SqliteDatabase>(folder_.Path() / "projects.db", 1);
        // The lease is declared after the database, so it is given back first at the closing
        // brace. Both are gone before the request is made, and this second connection cannot get
        // in the server's way.
        auto lease = database->Borrow();
        lease->RunScript("DROP TABLE placements");
    }
    // The placements path is asked because it needs the table that was just dropped.
    auto result = Post(std::string(paths::kAdPlacements), ProjectFields());
    ASSERT_TRUE(result);
    // An answer of 200 with an empty list would look to the game like a project without placements
    // and hide the broken store.
    EXPECT_EQ(result->status, 500);
    EXPECT_EQ(result->body.find("Data"), std::string::npos);
}

} // namespace
} // namespace project_server::test
