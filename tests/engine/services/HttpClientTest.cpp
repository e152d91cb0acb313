// The HTTP client on the scripted transport: when an awaiting routine resumes,
// what each kind of ending reports, requesters that die first, unusable
// addresses, the configured server and probe addresses, and the log line.

#include "HttpFixture.h"

#include <gmock/gmock.h>

namespace {

using engine::HttpErrorKind;
using engine::ScriptedReply;

// Checks the HTTP client on a scripted transport, where a reply is tied to a poll number and a
// Step moves the clock by a sixtieth of a second, so an ending can be pinned to an exact frame.
// Where a reply matters, the test scripts it before making the request, then steps frames and
// looks at the request, the log and the client's pending count. Starting another engine within a
// test replaces the world and clears the log history, so references taken from the previous engine
// must not be used afterwards.
constexpr const char* kUrl = "https://server.test/pfk/fetchproject.php";

class HttpClientTest : public test::HttpTest {};

// One way a request can end and what must be readable from it afterwards. In the truncated row, a
// ten-byte body is cut after 4 bytes, so "0123" stays readable and the error reports the 6 bytes
// still due.
struct EndingCase {
    const char* Name;
    ScriptedReply Reply;
    HttpErrorKind Error;
    const char* Body;
    const char* ErrorText; // a part of it
    int64_t DoneOnFrame;   // the request starts before frame 1
};

TEST_F(HttpClientTest, ARoutineResumesOnTheFrameItsRequestEndsWithWhatItReports) {
    const EndingCase cases[] = {
        {"succeeds on frame 3", ScriptedReply::Ok("{\"ShowAds\":false}", 3), HttpErrorKind::None,
         "{\"ShowAds\":false}", "", 3},
        {"fails on frame 2",
         ScriptedReply::Failure(HttpErrorKind::Connection, "Could not resolve host: server.test", 2),
         HttpErrorKind::Connection, "", "Could not resolve host", 2},
        {"truncated on frame 4", ScriptedReply::Truncated("0123456789", 4, 4), HttpErrorKind::DataProcessing,
         "0123", "6 bytes remaining", 4},
        // A stall ends at the total timeout, measured on the engine's real time: 0.5 s is 30 frames.
        {"stalls", ScriptedReply::Stalled(), HttpErrorKind::Connection, "",
         "timed out after 500 milliseconds", 30},
        {"answers 404", ScriptedReply::WithStatus(404, "Not Found", "missing"), HttpErrorKind::Protocol,
         "missing", "HTTP/1.1 404 Not Found", 1},
    };

    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh engine per case starts the frame count again, which lets DoneOnFrame be compared
        // with Frame() directly.
        auto& fake = StartScripted();
        fake.Answer(kUrl, c.Reply);
        engine::HttpLimits limits;
        limits.TotalTimeout = 0.5;
        auto& fetcher = World().CreateObject("Fetcher").Add<test::Fetcher>();
        fetcher.StartRoutine(fetcher.Fetch(kUrl, limits));
        // The routine has already run up to its co_await when StartRoutine returns, so Request is
        // set by now. Taking a shared hold keeps the results readable after the routine has
        // finished and let go of its own.
        auto request = fetcher.Request.lock();
        ASSERT_TRUE(request);
        // The bound of 100 frames ends the loop if a request never finishes; the slowest case
        // needs 30.
        while (!request->IsDone() && Frame() < 100) {
            Step();
            // Checked after each frame, so resuming a frame early or late fails here. -1 is the
            // fetcher's starting value and means the routine has not resumed.
            EXPECT_EQ(fetcher.ResumedOnFrame, request->IsDone() ? Frame() : -1);
        }
        EXPECT_EQ(Frame(), c.DoneOnFrame);
        EXPECT_EQ(fetcher.ResumedOnFrame, c.DoneOnFrame);
        EXPECT_EQ(request->Error(), c.Error);
        EXPECT_EQ(request->Succeeded(), c.Error == HttpErrorKind::None);
        EXPECT_EQ(request->Text(), c.Body);
        EXPECT_THAT(request->ErrorText(), ::testing::HasSubstr(c.ErrorText));
        // The test still holds the request here, so a count of zero shows that the client lets go
        // of finished requests by itself.
        EXPECT_EQ(Http().Pending(), 0u);
    }
}

TEST_F(HttpClientTest, AReplyForARoutineThatEndedWithItsBehaviourGoesNowhere) {
    // The fetcher is destroyed after poll 2, at the end of frame 3. Its routine's wait still holds
    // the request through poll 4 (it is dropped in frame 4's routine phase); poll 5 cancels it.
    struct Case {
        // 4 falls while the wait still holds the request, so the reply arrives and is logged as a
        // 200; 8 falls after the cancellation at poll 5, so it never arrives.
        int ReplyOnPoll;
        bool Cancelled;
    };
    for (const Case c : {Case{4, false}, Case{8, true}}) {
        SCOPED_TRACE(c.ReplyOnPoll);
        auto& fake = StartScripted();
        fake.Answer(kUrl, ScriptedReply::Ok("late", c.ReplyOnPoll));
        int resumes = 0;
        auto& fetcher = World().CreateObject("Fetcher").Add<test::Fetcher>();
        // The counter lives in the test because the fetcher, and any field of it, is gone by the
        // time the count is checked.
        fetcher.Resumes = &resumes;
        fetcher.StartRoutine(fetcher.Fetch(kUrl, Http().DefaultLimits()));
        // A weak pointer is needed: a shared one would keep the request alive, and it would
        // neither expire nor be cancelled.
        std::weak_ptr<engine::HttpRequest> request = fetcher.Request;
        Steps(2);
        World().Destroy(&fetcher.Owner());
        Steps(3);
        EXPECT_TRUE(request.expired());
        EXPECT_EQ(fake.InFlight(), 0u);
        EXPECT_EQ(Http().Pending(), 0u);
        EXPECT_EQ(LogHas("HTTP GET server.test/pfk/fetchproject.php: cancelled"), c.Cancelled);
        // These frames bring the total to ten, past poll 8, so a reply that had wrongly survived
        // the cancellation would show up in the checks below.
        Steps(5);
        EXPECT_EQ(resumes, 0);
        EXPECT_EQ(LogHas("fetchproject.php: 200"), !c.Cancelled);
    }
}

TEST_F(HttpClientTest, ACallbackRunsOnlyWhileItsRequesterLives) {
    auto& fake = StartScripted();
    fake.Answer(kUrl, ScriptedReply::Ok("reply", 3));
    auto& alive = World().CreateObject("Alive");
    auto& doomed = World().CreateObject("Doomed");
    std::vector<std::string> heard;
    Http().Get(kUrl)->Then(
        &alive, [&](const engine::HttpRequest& r) { heard.push_back("alive: " + std::string(r.Text())); });
    // The single scripted reply serves the three requests, so they differ in nothing but their
    // requester.
    Http().Get(kUrl)->Then(&doomed, [&](const engine::HttpRequest&) { heard.push_back("doomed"); });
    // A null requester ties the callback to no object's life, so it runs whenever the request
    // ends.
    Http().Get(kUrl)->Then(nullptr, [&](const engine::HttpRequest&) { heard.push_back("no requester"); });
    Step();
    World().Destroy(&doomed);
    Step(); // the doomed requester is gone at the end of frame 2; its transfer is cancelled at frame 3's poll
    Step();
    // The callbacks are heard in the order their requests were made, with the doomed one missing.
    EXPECT_THAT(heard, ::testing::ElementsAre("alive: reply", "no requester"));
    EXPECT_EQ(fake.InFlight(), 0u);
    EXPECT_EQ(Http().Pending(), 0u);
}

TEST_F(HttpClientTest, AnUnusableAddressFailsWithoutTrafficAndIsNotEchoedInTheLog) {
    auto& fake = StartScripted();
    const char* addresses[] = {"ftp://server.test/file", "server.test/no-scheme", "", "https://:80/no-host",
                               "file:///etc/passwd?key=SECRET"};
    for (const char* address : addresses) {
        SCOPED_TRACE(address);
        auto request = Http().Get(address);
        Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Error(), HttpErrorKind::Connection);
        EXPECT_THAT(request->ErrorText(), ::testing::StartsWith("the address is not usable: "));
    }
    // The addresses are turned down before the transport sees them, so nothing was sent.
    EXPECT_TRUE(fake.Sent().empty());
    // The log names a fixed phrase in place of the address, since the rejected text may itself
    // carry a secret, as the last address does in its query.
    EXPECT_TRUE(LogHas("HTTP GET (unusable address): connection error"));
    EXPECT_FALSE(LogHas("SECRET"));
}

TEST_F(HttpClientTest, EachRequestLogsMethodHostPathStatusAndDurationOnly) {
    auto& fake = StartScripted();
    const std::string url = "https://server.test:8443/pfk/fetchadplacements.php?key=QUERYSECRET";
    fake.Answer(url, ScriptedReply::Ok("BODYSECRET", 6));
    auto request = Http().PostForm(url, {{"ProjectId", "7"}, {"Signature", "FORMSECRET"}});
    Steps(6);
    ASSERT_TRUE(request->Succeeded());
    // The reply comes on poll 6, and 6 frames of 1/60 s make 0.1 s on the simulated clock, which
    // the log line prints as 0.100.
    EXPECT_DOUBLE_EQ(request->Duration(), 0.1);
    EXPECT_TRUE(LogHas("HTTP POST server.test:8443/pfk/fetchadplacements.php: 200 in 0.100 s"));
    for (const char* secret : {"QUERYSECRET", "FORMSECRET", "BODYSECRET", "ProjectId"})
        EXPECT_FALSE(LogHas(secret)) << secret;
    ASSERT_EQ(fake.Sent().size(), 1u);
    // The form did go out with its secret, so its absence from the log is not due to the fields
    // having been lost.
    EXPECT_EQ(fake.Sent()[0].FormBody, "ProjectId=7&Signature=FORMSECRET");
}

TEST_F(HttpClientTest, TheServerAndProbeAddressesComeFromTheOptionsAndABadOneIsDroppedWithTheReason) {
    StartEngine(std::make_shared<engine::ScriptedTransport>(), "https://staging.test/", "http://probe.test");
    // The configured address ends in a slash and the path begins with one; the joined URL has a
    // single slash between them.
    EXPECT_EQ(Http().ServerUrl("/pfk/fetchproject.php"), "https://staging.test/pfk/fetchproject.php");
    EXPECT_EQ(Http().ProbeAddress(), "http://probe.test");

    StartEngine(std::make_shared<engine::ScriptedTransport>(), "ftp://staging.test", "not a url");
    EXPECT_EQ(Http().ServerAddress(), "");
    // Without a usable server address ServerUrl gives an empty string, not a bare path.
    EXPECT_EQ(Http().ServerUrl("/pfk/fetchproject.php"), "");
    EXPECT_EQ(Http().ProbeAddress(), "");
    EXPECT_TRUE(LogHas(
        "The project-server address is not usable (only http and https addresses are allowed, not 'ftp')"));
    EXPECT_TRUE(LogHas("The connectivity-probe address is not usable (it is not a URL"));

    StartEngine(std::make_shared<engine::ScriptedTransport>());
    EXPECT_EQ(Http().ServerAddress(), "");
    EXPECT_EQ(Http().ProbeAddress(), "");
    // Leaving an address out is not an error and logs no complaint. The check works because
    // StartEngine cleared the messages of the previous engine.
    EXPECT_FALSE(LogHas("not usable"));
}

TEST_F(HttpClientTest, RepliesForOneAddressAreUsedInOrderAndTheLastKeepsAnswering) {
    auto& fake = StartScripted();
    fake.Answer(kUrl, ScriptedReply::Failure(HttpErrorKind::Connection, "refused"));
    fake.Answer(kUrl, ScriptedReply::Ok("up"));
    std::vector<bool> succeeded;
    // Two replies are scripted for three requests: the first takes the failure, the second the
    // success, and the third gets the success again.
    for (int i = 0; i < 3; ++i) {
        auto request = Http().Get(kUrl);
        Step();
        succeeded.push_back(request->Succeeded());
    }
    EXPECT_THAT(succeeded, ::testing::ElementsAre(false, true, true));
}

} // namespace
