// The mediation wrapper's requests: the mediation data in its two lines and
// the region lookup, read with the game's records.

#include "ServerFixture.h"

#include "ads/RelaySettings.h"
#include "kit/JsonHelper.h"
#include "tools/project-server/EndpointPaths.h"

namespace project_server::test {
namespace {

using Tamberworks::Relay::AdIdData;
using Tamberworks::Relay::BannerData;
using Tamberworks::Shared::JsonHelper;

// The game's test of a mediation reply: these two words, in this case only.
bool MediationRefused(const std::string& body) {
    // The search is case-sensitive and covers the whole body, so a stored key or name containing
    // either word would make a good reply read as a refusal.
    return body.find("Failed") != std::string::npos || body.find("Invalid") != std::string::npos;
}

// The text after the last newline is kept even when it is empty: "a\nb" gives two lines, "a\n"
// gives "a" and "", and an empty text gives one empty line. Two lines therefore mean exactly one
// newline in the reply.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The condition stores the newline it finds and the step moves past it. For "ab\ncd" the
    // newline is at 2, start becomes 3, the next search finds nothing, and "cd" is added after the
    // loop.
    for (size_t newline; (newline = text.find('\n', start)) != std::string::npos; start = newline + 1)
        lines.push_back(text.substr(start, newline - start));
    lines.push_back(text.substr(start));
    return lines;
}

class MediationEndpointTest : public ServerTest {
protected:
    // The defaults describe a request that is accepted, so a test changes just the field it is
    // about.
    httplib::Params Fields(const std::string& platform = "Google",
                           const std::string& signature = kSignature) {
        return {{"Signature", signature}, {"ProjectId", "1"}, {"Platform", platform}};
    }
};

// The request names UDP, yet the rows of Google, Apple and Amazon are expected back as well. The
// Platform field decides whether the request is accepted, not which rows are sent.
TEST_F(MediationEndpointTest, BannerRowsAndKeysComeOnTwoLinesForEveryPlatform) {
    store_->SetMediation(1, {{{Platforms::Google, 4, 2, 25.5}, {Platforms::Apple, 1, 1, 30.0}},
                             {{Platforms::Google, "ISKey", "  google key  "},
                              {Platforms::Amazon, "ISKey", "amazon-key"},
                              {Platforms::UDP, "GASecretKey", "udp-secret"}}});
    const std::string body = Body(std::string(paths::kMediationData), Fields("UDP"));
    ASSERT_FALSE(MediationRefused(body)) << body;
    const auto lines = Lines(body);
    // The order is fixed: banner rows first, keys second. Each line is a JSON text of its own, so
    // the body as a whole is not one JSON document.
    ASSERT_EQ(lines.size(), 2u) << body;

    auto banners = JsonHelper::FromJson<BannerData>(lines[0]);
    ASSERT_TRUE(banners) << lines[0];
    ASSERT_EQ(banners->size(), 2u);
    EXPECT_EQ((*banners)[0].Platform, "Google");
    EXPECT_EQ((*banners)[0].BannerSize, 4);
    EXPECT_EQ((*banners)[0].BannerPosition, 2);
    EXPECT_FLOAT_EQ((*banners)[0].AdTimer, 25.5f);
    EXPECT_EQ((*banners)[1].Platform, "Apple");

    auto keys = JsonHelper::FromJson<AdIdData>(lines[1]);
    ASSERT_TRUE(keys) << lines[1];
    ASSERT_EQ(keys->size(), 3u);
    EXPECT_EQ((*keys)[0].AdKey, "  google key  ") << "keys go out exactly as stored; the game trims them";
    EXPECT_EQ((*keys)[2].Platform, "UDP");
    EXPECT_EQ((*keys)[2].Network, "GASecretKey");
}

TEST_F(MediationEndpointTest, AProjectWithoutMediationDataSaysNoData) {
    const std::string body = Body(std::string(paths::kMediationData), Fields());
    // The fixture's project starts without mediation data. The answer is plain text that must
    // avoid both refusal words, since having no data is not an error.
    EXPECT_EQ(body, "No Data");
    EXPECT_FALSE(MediationRefused(body));

    // No banner rows but one key: both lines must still be there, or the keys would be read as
    // banners.
    store_->SetMediation(1, {{}, {{Platforms::Google, "ISKey", "k"}}});
    const auto lines = Lines(Body(std::string(paths::kMediationData), Fields()));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"Data":[]})") << "an empty half is an empty list, not no data";
}

TEST_F(MediationEndpointTest, RefusalsUseTheWordsTheWrapperLooksFor) {
    const std::vector<std::pair<const char*, httplib::Params>> cases = {
        {"wrong signature", Fields("Google", "not-the-signature")},
        {"not published there", Fields("Amazon")},
        {"no such project", {{"Signature", kSignature}, {"ProjectId", "7"}, {"Platform", "Google"}}},
        {"no signature", {{"ProjectId", "1"}, {"Platform", "Google"}}},
    };
    // With a banner row stored, a request that wrongly got through would answer with data, so the
    // refusals below cannot be mistaken for a project that has nothing to send.
    store_->SetMediation(1, {{{Platforms::Google, 4, 2, 20.0}}, {}});
    for (const auto& [what, fields] : cases) {
        const std::string body = Body(std::string(paths::kMediationData), fields);
        EXPECT_TRUE(MediationRefused(body)) << what << ": " << body;
        // This one search rules out both the "No Data" answer and a {"Data":...} list slipping out
        // beside the refusal.
        EXPECT_EQ(body.find("Data"), std::string::npos) << what << ": " << body;
    }
}

TEST_F(MediationEndpointTest, TheRegionLookupSaysWhetherToAskForConsent) {
    auto outside = Client().Get(std::string(paths::kRegion));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->body, R"({"is_request_in_eea_or_unknown":false})");

    auto options = Options();
    options.InEea = true;
    // This replaces the server SetUp started. The new one may get another port, which is why the
    // client is made afresh below instead of being kept from above.
    StartServer(options);
    auto inside = Client().Get(std::string(paths::kRegion));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->body, R"({"is_request_in_eea_or_unknown":true})");
}

} // namespace
} // namespace project_server::test
