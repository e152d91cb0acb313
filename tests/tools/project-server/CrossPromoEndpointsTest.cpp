// The cross-promotion requests: the promoted games with their promo texts,
// the creative rows, and the creative files, read as the game reads them.

#include "RawHttp.h"
#include "ServerFixture.h"

#include "crosspromo/CrossPromoRecords.h"
#include "kit/JsonHelper.h"
#include "kit/SharedUtils.h"
#include "tools/project-server/EndpointPaths.h"

#include <filesystem>
#include <fstream>

namespace project_server::test {
namespace {

using Tamberworks::Shared::JsonHelper;
using Tamberworks::Shared::SharedUtils;

// The game's own records of these replies.
using Tamberworks::TamberAds::CrossPromoId;
using Tamberworks::TamberAds::CrossPromoURL;
using Tamberworks::TamberAds::PromoText;

// Fills the store with a small catalogue, asks for it over HTTP as project 1, and parses the
// replies with the game's own helper and record types, so a change of format that the game could
// not read fails here. SetUp writes the promoted games, their texts and their creatives; the two
// field builders make a valid request that a test then spoils in one place. Creatives live in two
// places, a file in the creatives folder and a row in the store, and the file tests depend on
// keeping the two apart.
class CrossPromoEndpointsTest : public ServerTest {
protected:
    void SetUp() override {
        // Has to come first, since the lines below already use the store and the creatives folder.
        ServerTest::SetUp();
        // The store links decide who is offered where: 101 has Google and Apple, 1 and 102 have
        // Google, 103 has Apple, and none has Amazon. Game 1 is also the project that asks.
        store_->SavePromoted(
            {101,
             "Ember Trail",
             {{Platforms::Google, "https://store.test/101"}, {Platforms::Apple, "https://apps.test/101"}}});
        store_->SavePromoted({1, "Survival", {{Platforms::Google, "https://store.test/1"}}});
        store_->SavePromoted({102, "Frost Harbor", {{Platforms::Google, "https://store.test/102"}}});
        store_->SavePromoted({103, "Cobalt Keep", {{Platforms::Apple, "https://apps.test/103"}}});
        store_->SetPromoTexts(101, {"Walk the ember trail", "Free to play"});
        // The two control bytes at the end would show any treatment of the file as text on its way
        // to the client.
        AddCreative(101, "icon.png", AdTypes::ICON, "icon-bytes\x01\x02");
        AddCreative(101, "still-1.png", AdTypes::INTERSTITIAL, "still");
        AddCreative(102, "icon.png", AdTypes::ICON, "other icon");
    }
    void AddCreative(int32_t game, const std::string& name, AdTypes type, const std::string& bytes) {
        // Store writes the file and returns its link, such as "101/icon.png", which goes into the
        // row. As an argument it is evaluated before SaveCreative runs, so the row is not saved
        // ahead of its file.
        store_->SaveCreative({game, type, creatives_->Store(game, name, bytes)});
    }
    static httplib::Params ListFields(const std::string& platform = "Google",
                                      const std::string& signature = kSignature) {
        return {{"ProjectId", "1"},
                {"Signature", signature},
                {"Platform", platform},
                {"Brand", "EmberpeakGames"},
                {"Category", "Adventure"}};
    }
    // Numbers the ids from 1, so {"101", "102"} becomes ProjectId1=101 and ProjectId2=102. The
    // count is passed separately and as text, which lets a test send one that disagrees with the
    // ids or is out of range.
    static httplib::Params CreativeFields(const std::vector<std::string>& games, const std::string& count,
                                          const std::string& signature = kSignature) {
        httplib::Params fields = {{"Signature", signature}, {"Platform", "Google"}, {"Count", count}};
        for (size_t k = 0; k < games.size(); ++k)
            fields.emplace("ProjectId" + std::to_string(k + 1), games[k]);
        return fields;
    }
};

TEST_F(CrossPromoEndpointsTest, ThePromotedGamesComeInOrderWithTheirTexts) {
    // The reply is two JSON documents parted by a line end: the ids first, then the texts. The
    // test splits it at the first line end and parses each half alone.
    const std::string body = Body(std::string(paths::kPromotedProjects), ListFields());
    ASSERT_FALSE(SharedUtils::HasError_Relay(body)) << body;
    const auto newline = body.find('\n');
    ASSERT_NE(newline, std::string::npos) << body;
    // Not const, because the loop below renames its keys in place. That loop ends because
    // "Project" does not itself contain "Id".
    std::string projects = body.substr(0, newline);
    const std::string texts = body.substr(newline + 1);
    EXPECT_EQ(projects, R"({"Data":[{"Id":101},{"Id":102}]})") << "the asking game is not promoted to itself";
    // As the game reads line 1: every "Id" becomes "Project".
    for (size_t at; (at = projects.find("Id")) != std::string::npos;)
        projects.replace(at, 2, "Project");
    auto ids = JsonHelper::FromJson<CrossPromoId>(projects);
    ASSERT_TRUE(ids && ids->size() == 2u);
    EXPECT_EQ((*ids)[0].Project, 101);
    auto messages = JsonHelper::FromJson<PromoText>(texts);
    ASSERT_TRUE(messages) << texts;
    ASSERT_EQ(messages->size(), 2u);
    EXPECT_EQ((*messages)[0].Project, 101);
    EXPECT_EQ((*messages)[1].PromoMessage, "Free to play");

    // On Apple the links leave 101 and 103; 102 drops out for want of an Apple link.
    const std::string apple = Body(std::string(paths::kPromotedProjects), ListFields("Apple"));
    EXPECT_TRUE(apple.starts_with(R"({"Data":[{"Id":101},{"Id":103}]})"))
        << "games are offered where they have a store link, even to a game not published there: " << apple;
}

TEST_F(CrossPromoEndpointsTest, NothingToPromoteIsSaidInTheGamesWords) {
    // No game has an Amazon link. The answer is then a plain sentence instead of an empty list,
    // and the game's check must not take it for an error.
    const std::string body = Body(std::string(paths::kPromotedProjects), ListFields("Amazon"));
    EXPECT_EQ(body, "No Promo Message Synced");
    EXPECT_FALSE(SharedUtils::HasError_Relay(body));
}

TEST_F(CrossPromoEndpointsTest, CreativeRowsAreThoseOfTheListedGames) {
    // The count of 3 includes the unknown game 555, so the request itself is valid. The three rows
    // expected are two for 101 and one for 102.
    const std::string body =
        Body(std::string(paths::kCreativeList), CreativeFields({"101", "102", "555"}, "3"));
    ASSERT_FALSE(SharedUtils::HasError_Relay(body)) << body;
    auto rows = JsonHelper::FromJson<CrossPromoURL>(body);
    ASSERT_TRUE(rows) << body;
    ASSERT_EQ(rows->size(), 3u) << "a game without creatives has no rows: " << body;
    EXPECT_EQ((*rows)[0].Name, "Ember Trail");
    EXPECT_EQ((*rows)[0].Project, 101);
    EXPECT_EQ((*rows)[0].AdType, 1);
    EXPECT_EQ((*rows)[0].FileLink, "101/icon.png");
    // The download link is the store link for the platform in the request, here Google, although
    // 101 has an Apple link too.
    EXPECT_EQ((*rows)[0].DownloadLink, "https://store.test/101");
    EXPECT_EQ((*rows)[1].AdType, 2);
    EXPECT_EQ((*rows)[2].FileLink, "102/icon.png");
}

TEST_F(CrossPromoEndpointsTest, BadListRequestsAreRefusedInWordsTheGameReads) {
    struct Case {
        const char* What;
        std::string Path;
        httplib::Params Fields;
    };
    const std::string list(paths::kPromotedProjects);
    const std::string creatives(paths::kCreativeList);
    // The count has to equal the number of ids sent: two ids are refused with a count of 3 and
    // also with a count of 1. An id must be digits throughout, so "1e3" is not read as 1 or as
    // 1000.
    const std::vector<Case> cases = {
        {"wrong signature", list, ListFields("Google", "nope")},
        {"unknown brand",
         list,
         {{"ProjectId", "1"},
          {"Signature", kSignature},
          {"Platform", "Google"},
          {"Brand", "Nobody"},
          {"Category", "Adventure"}}},
        {"missing category",
         list,
         {{"ProjectId", "1"},
          {"Signature", kSignature},
          {"Platform", "Google"},
          {"Brand", "EmberpeakGames"}}},
        {"unknown signature", creatives, CreativeFields({"101"}, "1", "nope")},
        {"fewer ids than the count", creatives, CreativeFields({"101", "102"}, "3")},
        {"more ids than the count", creatives, CreativeFields({"101", "102"}, "1")},
        {"a negative count", creatives, CreativeFields({}, "-1")},
        {"a count beyond any catalogue", creatives, CreativeFields({}, "1001")},
        {"an id that is no number", creatives, CreativeFields({"101", "1e3"}, "2")},
    };
    for (const auto& c : cases) {
        const std::string body = Body(c.Path, c.Fields);
        // Both checks are needed: the first shows that the game sees a failure, the second that
        // the server chose to refuse and did not fail in some other way.
        EXPECT_TRUE(SharedUtils::HasError_Relay(body)) << c.What << ": " << body;
        EXPECT_TRUE(body.starts_with("Invalid")) << c.What << ": " << body;
    }
    // Zero ids with a count of 0 is a valid request, answered with an empty list and not a
    // refusal.
    EXPECT_EQ(Body(creatives, CreativeFields({}, "0")), R"({"Data":[]})");
}

TEST_F(CrossPromoEndpointsTest, CreativeFilesAreServedByteForByte) {
    auto icon = Client().Get("/tamberads/ads/101/icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, std::string("icon-bytes\x01\x02"));
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");

    auto missing = Client().Get("/tamberads/ads/101/none.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);

    // On disk but never registered: not a creative.
    std::ofstream(creatives_->Root() / "101" / "stray.png") << "stray";
    auto stray = Client().Get("/tamberads/ads/101/stray.png");
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->status, 404);
}

TEST_F(CrossPromoEndpointsTest, NoLinkReachesOutsideTheCreativesFolder) {
    const auto secret = folder_.Path() / "secret.png";
    std::ofstream(secret) << "SECRET";
    std::filesystem::create_directories(creatives_->Root() / "104");
    // The link sits inside the creatives folder and is registered below like a real creative, so
    // neither its path nor its row gives it away; the server has to notice where it leads.
    std::filesystem::create_symlink(secret, creatives_->Root() / "104" / "planted.png");
    store_->SavePromoted({104, "Planted", {}});
    store_->SaveCreative({104, AdTypes::ICON, "104/planted.png"});
    // Here the game folder itself is the link. It leads to the folder that holds secret.png, so
    // 105/secret.png would name the secret if links were followed.
    std::filesystem::create_directory_symlink(folder_.Path(), creatives_->Root() / "105");

    // Covers parent steps written plainly and as %2e%2e, an absolute path made with %2F (substr
    // drops the slash that %2F supplies), an encoded zero byte and backslash, and other spellings
    // of a good link, such as 0101 for 101. The two planted links and the bare folder come last.
    const std::vector<std::string> targets = {
        "/tamberads/ads/../secret.png",
        "/tamberads/ads/101/../../secret.png",
        "/tamberads/ads/%2e%2e/secret.png",
        "/tamberads/ads/101/%2e%2e%2f%2e%2e%2fsecret.png",
        "/tamberads/ads/%2F" + (folder_.Path() / "secret.png").string().substr(1),
        "/tamberads/ads/101/icon.png%00.txt",
        "/tamberads/ads/101%5Cicon.png",
        "/tamberads/ads/101//icon.png",
        "/tamberads/ads/101/.icon.png",
        "/tamberads/ads/0101/icon.png",
        "/tamberads/ads/104/planted.png",
        "/tamberads/ads/105/secret.png",
        "/tamberads/ads/",
    };
    for (const auto& target : targets) {
        // Sent as raw text so that the target reaches the server exactly as spelled here, with no
        // client tidying the path first.
        const std::string reply = RawGet(server_->Port(), target);
        const int status = RawStatus(reply);
        EXPECT_TRUE(status == 400 || status == 404) << target << " answered " << status;
        EXPECT_EQ(reply.find("SECRET"), std::string::npos) << target;
    }
    // Without this, a server that refused every path would pass the loop above.
    EXPECT_EQ(RawStatus(RawGet(server_->Port(), "/tamberads/ads/101/icon.png")), 200)
        << "the good link still works";
}

} // namespace
} // namespace project_server::test
