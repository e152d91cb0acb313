// Injected faults as the game meets them over loopback, set from a fault
// spec or by an admin call. Delays and hangs wait on the test's clock.

#include "RawHttp.h"
#include "ServerFixture.h"

#include "kit/SharedUtils.h"
#include "support/ReasonOf.h"
#include "tools/project-server/EndpointPaths.h"

#include <future>

namespace project_server::test {
namespace {

using namespace std::chrono_literals;
using Tamberworks::Shared::SharedUtils;

// Sets a fault for a path in faults_, sends requests to the running server and checks what a
// client receives. Delays and hangs do not sleep: the server's thread is held by clock_ until the
// test releases it, so such a request must be sent from another thread. The order is then fixed:
// send the request, wait until the clock holds it, check that there is no reply, and release it or
// stop the server before collecting the result.
class FaultInjectionTest : public ServerTest {
protected:
    // An empty reason means the spec was accepted. A failed ASSERT leaves this helper but not the
    // calling test, which goes on without the fault.
    void Inject(const std::string& pathAndSpec) {
        ASSERT_EQ(::test::ReasonOf(faults_.SetFromText(pathAndSpec)), "");
    }
    // The path is copied into the lambda because the request may outlive this call. A future from
    // std::async waits in its destructor, so a held request has to be let go before the future is
    // destroyed.
    std::future<httplib::Result> PostLater(std::string path) {
        return std::async(std::launch::async, [this, path] { return Post(path, ProjectFields()); });
    }
    // Written by hand so that a test can look at the reply as sent; an HTTP client reports a
    // cut-off body as a failure and shows nothing of it. The length is computed from the body, so
    // the fields can change freely.
    static std::string ProjectRecordRequest() {
        const std::string body = "ProjectId=1&Signature=" + kSignature + "&Version=0.1.0&Platform=Google";
        return "POST /pfk/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }
};

TEST_F(FaultInjectionTest, ADelayHoldsTheReplyThenAnswersNormally) {
    Inject("/pfk/fetchproject.php=delay:1500");
    auto reply = PostLater(std::string(paths::kProjectRecord));
    // Without this wait, the check for a missing reply could pass simply because the request had
    // not reached the server yet.
    ASSERT_TRUE(clock_.AwaitHeld(1));
    EXPECT_EQ(clock_.Asked(), std::vector<std::chrono::milliseconds>{1500ms});
    // Waiting for zero seconds is a poll: it reports the state at once and adds no delay to the
    // test.
    EXPECT_EQ(reply.wait_for(0s), std::future_status::timeout) << "no reply while held";
    clock_.Release();
    auto result = reply.get();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_FALSE(SharedUtils::HasError_PFK(result->body, false)) << result->body;
}

TEST_F(FaultInjectionTest, AHangNeverAnswersAndEndsWithAClosedConnection) {
    Inject("/pfk/fetchadplacements.php=hang");
    auto reply = PostLater(std::string(paths::kAdPlacements));
    ASSERT_TRUE(clock_.AwaitHeld(1));
    EXPECT_EQ(reply.wait_for(0s), std::future_status::timeout);
    // The first request is still held at this point, so an answer here shows that a hang does not
    // block the rest of the server.
    auto other = Post(std::string(paths::kProjectRecord), ProjectFields());
    ASSERT_TRUE(other) << "other paths answer while one hangs";
    EXPECT_EQ(other->status, 200);
    // Releasing a delay lets the normal answer through, but releasing a hang just closes the
    // connection, so the result below is empty.
    clock_.Release();
    EXPECT_FALSE(reply.get()) << "the held request gets no reply at all";
}

TEST_F(FaultInjectionTest, StoppingTheServerReleasesAHeldRequest) {
    Inject("/probe=hang");
    auto reply = std::async(std::launch::async, [this] { return Client().Get(std::string(paths::kProbe)); });
    ASSERT_TRUE(clock_.AwaitHeld(1));
    // The clock is not released here, so stopping the server has to free the held request by
    // itself; otherwise this call would wait forever.
    server_->Stop(); // returns only once the held request has let go
    EXPECT_FALSE(reply.get());
}

TEST_F(FaultInjectionTest, CloseMidBodySendsTheLengthAndHalfTheBody) {
    // The intact reply is fetched before the fault is set and serves as the measure for the cut
    // one: the header must still give its full length while the body stops at half, rounded down,
    // so 101 bytes would give 50.
    const std::string whole = RawBody(RawExchange(server_->Port(), ProjectRecordRequest()));
    ASSERT_FALSE(whole.empty());
    Inject("/pfk/fetchproject.php=close-mid-body");
    const std::string cut = RawExchange(server_->Port(), ProjectRecordRequest());
    EXPECT_NE(cut.find("Content-Length: " + std::to_string(whole.size())), std::string::npos) << cut;
    EXPECT_EQ(RawBody(cut), whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(Post(std::string(paths::kProjectRecord), ProjectFields()))
        << "a client sees a failed transfer";
}

TEST_F(FaultInjectionTest, StatusWordAndHugeBodyReplaceTheAnswer) {
    Inject("/ar/fetchServerAdIds.php=status:503");
    auto status = Post(std::string(paths::kMediationData), ProjectFields());
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, 503);
    EXPECT_NE(status->body.find("<html>"), std::string::npos) << "an HTML error page, as a proxy would send";

    // Everything after "word:" is the body, comma and spaces included. The status stays 200, so
    // the game can recognise the failure from the text alone.
    Inject("/pfk/fetchproject.php=word:Sorry, the server is resting");
    auto word = Post(std::string(paths::kProjectRecord), ProjectFields());
    ASSERT_TRUE(word);
    EXPECT_EQ(word->status, 200);
    EXPECT_EQ(word->body, "Sorry, the server is resting");
    EXPECT_TRUE(SharedUtils::HasError_PFK(word->body, false));

    // 5M means 5 x 1,048,576 = 5,242,880 bytes. The receiver counts the pieces as they arrive and
    // does not keep them.
    Inject("/getconfig/pubvendors=huge:5M");
    size_t received = 0;
    auto huge = Client().Get(std::string(paths::kRegion), [&](const char*, size_t length) {
        received += length;
        return true;
    });
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 200);
    EXPECT_EQ(received, size_t{5} << 20);
}

TEST_F(FaultInjectionTest, CreativeFilesShareOneFault) {
    store_->SavePromoted({101, "Ember Trail", {{Platforms::Google, "https://store.test/101"}}});
    store_->SaveCreative({101, AdTypes::ICON, creatives_->Store(101, "icon.png", "icon")});
    store_->SaveCreative({101, AdTypes::INTERSTITIAL, creatives_->Store(101, "still.png", "still")});
    // The path ends in a slash and names no file, yet the fault applies to each creative below it.
    Inject("/tamberads/ads/=status:404");
    for (const char* file : {"/tamberads/ads/101/icon.png", "/tamberads/ads/101/still.png"}) {
        auto result = Client().Get(file);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404) << file;
    }
}

TEST_F(FaultInjectionTest, ACountedFaultWearsOffAndOtherPathsAreUntouched) {
    Inject("/pfk/fetchproject.php=2*status:500");
    // Goes to another path while the fault is set, so it must succeed and must not use up one of
    // the two counted failures. The next three calls then give 500, 500 and 200.
    EXPECT_EQ(Post(std::string(paths::kAdPlacements), ProjectFields())->status, 200);
    EXPECT_EQ(Post(std::string(paths::kProjectRecord), ProjectFields())->status, 500);
    EXPECT_EQ(Post(std::string(paths::kProjectRecord), ProjectFields())->status, 500);
    EXPECT_EQ(Post(std::string(paths::kProjectRecord), ProjectFields())->status, 200);
}

TEST_F(FaultInjectionTest, AdminCallsSetListAndClearFaultsWithTheToken) {
    auto client = Client();
    const httplib::Headers token = {{"Authorization", "Bearer " + kAdminToken}};
    const httplib::Params fault = {{"path", "/pfk/fetchproject.php"}, {"fault", "word:Invalid"}};

    auto anonymous = client.Post(std::string(paths::kAdminFaults), fault);
    ASSERT_TRUE(anonymous);
    EXPECT_EQ(anonymous->status, 403);
    auto wrong = client.Post(std::string(paths::kAdminFaults), {{"Authorization", "Bearer guess"}}, fault);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    EXPECT_TRUE(faults_.List().empty()) << "refused calls change nothing";

    auto set = client.Post(std::string(paths::kAdminFaults), token, fault);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    // A successful call answers with the faults now set, one PATH=FAULT per line, the same form
    // that Inject takes.
    EXPECT_EQ(set->body, "/pfk/fetchproject.php=word:Invalid\n");
    EXPECT_EQ(Post(std::string(paths::kProjectRecord), ProjectFields())->body, "Invalid");

    auto listed = client.Get(std::string(paths::kAdminFaults), token);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed->body, "/pfk/fetchproject.php=word:Invalid\n");

    auto bad = client.Post(std::string(paths::kAdminFaults), token,
                           httplib::Params{{"path", "/pfk/fetchproject.php"}, {"fault", "explode"}});
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
    EXPECT_TRUE(bad->body.starts_with("Invalid fault: unknown fault")) << bad->body;

    // The fault "none" removes the one set for that path. The list is then empty, and so is the
    // reply.
    auto cleared = client.Post(std::string(paths::kAdminFaults), token,
                               httplib::Params{{"path", "/pfk/fetchproject.php"}, {"fault", "none"}});
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->body, "");
    EXPECT_FALSE(
        SharedUtils::HasError_PFK(Post(std::string(paths::kProjectRecord), ProjectFields())->body, false));
}

TEST_F(FaultInjectionTest, AServerWithoutATokenHasNoAdminCalls) {
    auto options = Options();
    // With an empty token, a header of just "Bearer " would match a plain comparison, so the loop
    // tries it as well as the usual token. Both must get 404, as for a path that does not exist,
    // and not the 403 of a wrong token.
    options.AdminToken.clear();
    StartServer(options);
    auto client = Client();
    for (const std::string& token : {std::string("Bearer "), "Bearer " + kAdminToken}) {
        auto result = client.Post(std::string(paths::kAdminFaults), {{"Authorization", token}},
                                  httplib::Params{{"path", "/probe"}, {"fault", "hang"}});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 404);
    }
    EXPECT_TRUE(faults_.List().empty());
}

} // namespace
} // namespace project_server::test
