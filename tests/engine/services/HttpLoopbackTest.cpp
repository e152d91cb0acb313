// The HTTP client on libcurl against a server on the loopback address in this
// process: bodies and forms as the server receives them, statuses, refused
// and stalled connections, the size cap, redirects, TLS verification,
// requesters that die first, and what reaches the log. Timeouts are small,
// so each case ends in a fraction of a second.

#include "HttpFixture.h"
#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using engine::HttpErrorKind;
using ::testing::HasSubstr;

// Runs the HTTP client over real sockets through libcurl, against an httplib server owned by the
// fixture. SetUp registers the routes, starts the server and then the engine; a typical test asks
// for a route and steps frames until the request ends, with the engine waiting on libcurl's
// sockets between frames. The stalling and looping routes count their calls in the server's Hits,
// which tells a test what really reached the server. The waits are bounded by two seconds of wall
// time, so a request's own timeout has to be shorter than that to be seen.
const std::string kBytes("\x00\x01\xff\xfe binary\r\n\x00", 14);

class HttpLoopbackTest : public test::HttpTest {
protected:
    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello from the loopback", "text/plain");
        });
        routes.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBytes, "application/octet-stream");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "\n" + req.get_header_value("Content-Type") + "\n" +
                                req.get_param_value("Signature"),
                            "text/plain");
        });
        routes.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("the server's own words", "text/plain");
        });
        routes.Post(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content(req.body, "text/plain");
        });
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.Hits;
            server_.Hold();
            res.set_content("late", "text/plain");
        });
        routes.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        // A chunked body of n bytes, or an endless one for n=0 (cut off at 64 MiB should the client not
        // stop).
        routes.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
            const size_t total = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider("text/plain", [total](size_t offset, httplib::DataSink& sink) {
                const size_t limit = total > 0 ? total : size_t{64} << 20;
                if (offset >= limit) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<size_t>(4096, limit - offset), 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++server_.Hits;
            res.set_redirect("/loop");
        });
        // Wherever the query says, with the status it says.
        const auto redirect = [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("status")));
        };
        routes.Get("/redirect", redirect);
        routes.Post("/redirect", redirect);
        routes.Post("/echo-counted", [this](const httplib::Request& req, httplib::Response& res) {
            ++echoes_;
            res.set_content(req.body, "text/plain");
        });
        routes.Get("/hop",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/text"); });
        routes.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:21/file");
        });
        routes.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        ASSERT_TRUE(server_.Start());
        StartCurl();
    }

    // Fetches a path from the fixture's server and steps until the request ends. A request that is
    // still running after two seconds marks the test as failed but is returned all the same, so
    // the caller's checks go on and may report further failures.
    std::shared_ptr<engine::HttpRequest> GetDone(std::string_view path, engine::HttpLimits limits = {}) {
        // Holding the shared pointer here matters: a request that nobody holds is cancelled.
        auto request = Http().Get(server_.Url(path), limits);
        EXPECT_TRUE(StepUntilDone(*request)) << path;
        return request;
    }

    std::atomic<int> echoes_{0}; // before the server, which counts into it from its threads
    // TearDown resets the engine before this member is destroyed, so the client is gone before the
    // server it talks to.
    test::LoopbackServer server_;
};

TEST_F(HttpLoopbackTest, GetRepliesArriveAsTextOrBytes) {
    const auto text = GetDone("/text");
    EXPECT_TRUE(text->Succeeded()) << text->ErrorText();
    EXPECT_EQ(text->Status(), 200);
    EXPECT_EQ(text->Text(), "hello from the loopback");

    const auto bytes = GetDone("/bytes");
    ASSERT_TRUE(bytes->Succeeded()) << bytes->ErrorText();
    // The length is asserted first because the comparison below reads that many bytes. It is 14,
    // counting the zero bytes at both ends, which a client treating the body as a C string would
    // lose.
    ASSERT_EQ(bytes->Bytes().size(), kBytes.size());
    EXPECT_EQ(std::memcmp(bytes->Bytes().data(), kBytes.data(), kBytes.size()), 0);
}

TEST_F(HttpLoopbackTest, AFormPostSendsItsFieldsInOrderUrlencoded) {
    // The Signature value holds characters that would break a form if sent as they are: & and =
    // would split fields, and a bare + would be read back as a space. They go out as %26, %3D and
    // %2B, the space as %20, and the accented letter as its two UTF-8 bytes. The field without a
    // value still appears, as "Empty=".
    const std::vector<engine::FormField> fields = {{"ProjectId", "12"},
                                                   {"Signature", "a b&c=d/\u00e9+%"},
                                                   {"Version", "1.0.3"},
                                                   {"Platform", "Google"},
                                                   {"Empty", ""}};
    auto request = Http().PostForm(server_.Url("/echo"), fields);
    ASSERT_TRUE(StepUntilDone(*request));
    ASSERT_TRUE(request->Succeeded()) << request->ErrorText();
    // The body as it arrived, its type, and the value the server's own form reader decoded.
    EXPECT_EQ(request->Text(),
              "ProjectId=12&Signature=a%20b%26c%3Dd%2F%C3%A9%2B%25&Version=1.0.3&Platform=Google&Empty=\n"
              "application/x-www-form-urlencoded\n"
              "a b&c=d/\u00e9+%");
}

TEST_F(HttpLoopbackTest, AStatusOf400OrMoreIsAProtocolErrorWithTheStatusLineAndKeepsTheBody) {
    for (const auto& [path, line] : {std::pair{"/status/404", "HTTP/1.1 404 Not Found"},
                                     std::pair{"/status/500", "HTTP/1.1 500 Internal Server Error"},
                                     std::pair{"/status/400", "HTTP/1.1 400 Bad Request"}}) {
        SCOPED_TRACE(path);
        const auto request = GetDone(path);
        EXPECT_EQ(request->Error(), HttpErrorKind::Protocol);
        EXPECT_EQ(request->ErrorText(), line);
        // The server's body survives the error, so a caller can still read what the server said.
        EXPECT_EQ(request->Text(), "the server's own words");
    }
    EXPECT_EQ(GetDone("/status/302")->Error(),
              HttpErrorKind::None); // a redirect with nowhere to go is no failure
}

TEST_F(HttpLoopbackTest, ARefusedConnectionIsAConnectionError) {
    // A bound socket that never listens: the kernel refuses every connection to its port.
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socketFd, 0);
    // The port is left at zero, which asks the kernel to pick a free one.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ASSERT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Reads back the port the kernel chose, which the URL needs. The socket stays open until the
    // request has ended, so no other process can take the port and answer on it.
    ASSERT_EQ(::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/text";
    auto request = Http().Get(url);
    EXPECT_TRUE(StepUntilDone(*request));
    ::close(socketFd);
    EXPECT_EQ(request->Error(), HttpErrorKind::Connection);
    // No reply ever came, so there is no status to report.
    EXPECT_EQ(request->Status(), 0);
    // The missing first letter lets the check match both "Connect" and "connect".
    EXPECT_THAT(request->ErrorText(), HasSubstr("onnect"));
    EXPECT_TRUE(LogHas("connection error after"));
}

TEST_F(HttpLoopbackTest, AServerThatStallsTimesOutAsAConnectionError) {
    engine::HttpLimits limits;
    // Well below the two seconds that GetDone waits, so it is the request's own timeout that ends
    // it.
    limits.TotalTimeout = 0.2;
    const auto request = GetDone("/stall", limits);
    EXPECT_EQ(request->Error(), HttpErrorKind::Connection);
    EXPECT_THAT(request->ErrorText(), HasSubstr("timed out"));
    // One hit shows that the connection was made and the request delivered before the timeout, and
    // that the client did not try again.
    EXPECT_EQ(server_.Hits.load(), 1);
}

struct CapCase {
    const char* Path;
    bool Fits;
};

// The cap is inclusive: 1000 bytes pass and 1001 fail, whether the size is announced up front or
// found out as chunks arrive. The endless body shows that the client stops reading at the cap and
// does not wait for the end.
TEST_F(HttpLoopbackTest, TheSizeCapHoldsForAnnouncedAndChunkedBodies) {
    engine::HttpLimits limits;
    limits.MaxReplyBytes = 1000;
    const CapCase cases[] = {
        {"/sized?n=1000", true},    {"/sized?n=1001", false}, {"/chunked?n=1000", true},
        {"/chunked?n=1001", false}, {"/chunked?n=0", false}, // endless
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto request = GetDone(c.Path, limits);
        if (c.Fits) {
            EXPECT_TRUE(request->Succeeded()) << request->ErrorText();
            EXPECT_EQ(request->Text().size(), 1000u);
        } else {
            EXPECT_EQ(request->Error(), HttpErrorKind::DataProcessing);
            EXPECT_EQ(request->ErrorText(), "the reply is larger than the limit of 1000 bytes");
            // How much of an oversized body is kept is left open; the check is that it never
            // exceeds the cap.
            EXPECT_LE(request->Text().size(), 1000u);
        }
    }
}

TEST_F(HttpLoopbackTest, RedirectsAreFollowedAFewTimesAndOnlyToHttpOrHttps) {
    const auto hop = GetDone("/hop");
    EXPECT_TRUE(hop->Succeeded()) << hop->ErrorText();
    EXPECT_EQ(hop->Text(), "hello from the loopback");

    const auto loop = GetDone("/loop");
    EXPECT_EQ(loop->Error(), HttpErrorKind::Protocol);
    EXPECT_THAT(loop->ErrorText(), HasSubstr("redirects"));
    // The count starts at zero because the fixture and its server are new for each test, and the
    // earlier /hop request does not add to it.
    EXPECT_EQ(server_.Hits.load(), 6); // the first request and five redirects followed

    // The client must refuse to leave http and https even when a server tells it to; otherwise a
    // reply could make it read a local file.
    for (const char* path : {"/to-ftp", "/to-file"}) {
        SCOPED_TRACE(path);
        const auto refused = GetDone(path);
        EXPECT_EQ(refused->Error(), HttpErrorKind::Protocol);
        EXPECT_THAT(refused->ErrorText(), HasSubstr("not supported"));
    }
}

struct RedirectCase {
    const char* Name;
    engine::HttpMethod Method;
    int Status;           // the redirect's status
    bool ToOtherServer;   // else to this server, under another host name or the same one
    const char* Host;     // the host name the redirect names
    const char* Why;      // in the refusal's text
};

// A redirect may carry a request to another address, and a 307 or 308 re-posts
// a form (its signature with it): only a GET to the same scheme, host and port
// is followed, and a refused one fails with its reason before any traffic.
TEST_F(HttpLoopbackTest, RedirectsAreRefusedToAnotherAddressAndForFormPosts) {
    test::LoopbackServer other;
    other.Routes().Get("/text", [&](const httplib::Request&, httplib::Response& res) {
        ++other.Hits;
        res.set_content("the other server", "text/plain");
    });
    other.Routes().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        ++other.Hits;
        res.set_content(req.body, "text/plain");
    });
    ASSERT_TRUE(other.Start());
    const RedirectCase cases[] = {
        {"GET to another port", engine::HttpMethod::Get, 302, true, "127.0.0.1", "another address"},
        {"GET to another host name", engine::HttpMethod::Get, 302, false, "localhost", "another address"},
        {"307 POST to another port", engine::HttpMethod::PostForm, 307, true, "127.0.0.1", "form post"},
        {"308 POST to the same address", engine::HttpMethod::PostForm, 308, false, "127.0.0.1", "form post"},
        {"303 POST to the same address", engine::HttpMethod::PostForm, 303, false, "127.0.0.1", "form post"},
    };
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const bool post = c.Method == engine::HttpMethod::PostForm;
        const std::string targetPath = post ? (c.ToOtherServer ? "/echo" : "/echo-counted") : "/text";
        std::string target = c.ToOtherServer ? other.Url(targetPath) : server_.Url(targetPath);
        target.replace(target.find("127.0.0.1"), 9, c.Host);
        httplib::Params query{{"to", target}, {"status", std::to_string(c.Status)}};
        const std::string from = httplib::append_query_params("/redirect", query);
        const auto request = post ? Http().PostForm(server_.Url(from), {{"Signature", "FORMSECRET"}})
                                  : Http().Get(server_.Url(from));
        ASSERT_TRUE(StepUntilDone(*request));
        EXPECT_EQ(request->Error(), HttpErrorKind::Protocol);
        EXPECT_THAT(request->ErrorText(), HasSubstr(c.Why));
        EXPECT_THAT(request->ErrorText(), ::testing::Not(HasSubstr("FORMSECRET")));
    }
    EXPECT_EQ(other.Hits.load(), 0);
    EXPECT_EQ(echoes_.load(), 0);
}

TEST_F(HttpLoopbackTest, AServerWhoseCertificateNoOneVouchesForIsRefused) {
    test::CertificateFiles files;
    ASSERT_TRUE(test::MakeSelfSignedCertificate(data_.Path(), files));
    // A second server, local to this test, speaks TLS with the certificate just made. The
    // fixture's own server stays on plain HTTP.
    test::LoopbackServer tls(
        std::make_unique<httplib::SSLServer>(files.Certificate.c_str(), files.Key.c_str()), "https");
    tls.Routes().Get("/text", [&](const httplib::Request&, httplib::Response& res) {
        ++tls.Hits;
        res.set_content("should not be read", "text/plain");
    });
    ASSERT_TRUE(tls.Start());
    auto request = Http().Get(tls.Url("/text"));
    ASSERT_TRUE(StepUntilDone(*request));
    EXPECT_EQ(request->Error(), HttpErrorKind::Connection);
    EXPECT_THAT(request->ErrorText(), HasSubstr("certificate"));
    // The TLS handshake fails before any HTTP is sent, so the handler never runs and the server
    // never sees the request.
    EXPECT_EQ(tls.Hits.load(), 0);
}

TEST_F(HttpLoopbackTest, AReplyAfterTheRequesterIsDestroyedIsDroppedAndTheTransferCancelled) {
    auto& fetcher = World().CreateObject("Fetcher").Add<test::Fetcher>();
    fetcher.StartRoutine(fetcher.Fetch(server_.Url("/stall"), Http().DefaultLimits()));
    // The test must not own the request, or it would outlive its requester and the transfer would
    // go on.
    std::weak_ptr<engine::HttpRequest> request = fetcher.Request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Waits for the server to see the request, not for the request to end, which it cannot do
    // while the handler holds the answer. Destroying the fetcher earlier might cancel a transfer
    // that had not yet reached the server.
    while (server_.Hits.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        curl_->WaitForActivity(5);
        Step();
    }
    ASSERT_EQ(server_.Hits.load(), 1); // the request is with the server
    World().Destroy(&fetcher.Owner());
    // Gone at the end of this frame; its routine's wait lets go of the request in the next; the
    // poll after that cancels the transfer.
    Steps(3);
    EXPECT_TRUE(request.expired());
    // The request has to be gone from three places: its last owner, the client's list and
    // libcurl's transfers.
    EXPECT_EQ(Http().Pending(), 0u);
    EXPECT_EQ(curl_->InFlight(), 0u);
    // Now the handler may send its late answer, and the frames after it give the client time to
    // react if it were still listening.
    server_.Release();
    Steps(5);
    EXPECT_TRUE(LogHas("HTTP GET " + server_.Where("/stall") + ": cancelled"));
    EXPECT_FALSE(LogHas(server_.Where("/stall") + ": 200"));
}

TEST_F(HttpLoopbackTest, NoFormFieldQueryOrReplyReachesTheLog) {
    const std::vector<engine::FormField> fields = {{"ProjectId", "12"}, {"Signature", "FORMSECRET"}};
    // Both transfers run at once, since the frames stepped for one move the other along too.
    auto ok = Http().PostForm(server_.Url("/echo?key=QUERYSECRET"), fields);
    auto failed = Http().PostForm(server_.Url("/status/500?key=QUERYSECRET"), fields);
    ASSERT_TRUE(StepUntilDone(*ok));
    ASSERT_TRUE(StepUntilDone(*failed));
    EXPECT_THAT(ok->Text(), HasSubstr("FORMSECRET")); // the server did receive it
    EXPECT_TRUE(LogHas("HTTP POST " + server_.Where("/echo") + ": 200 in"));
    EXPECT_TRUE(LogHas("HTTP POST " + server_.Where("/status/500") + ": 500 in"));
    for (const engine::LogLine& line : engine::Log::History()) {
        // The form and the query secrets share this ending, so one search covers both, including
        // the copies that the two routes send back in their replies.
        EXPECT_THAT(line.Text, ::testing::Not(HasSubstr("SECRET")));
        EXPECT_THAT(line.Text, ::testing::Not(HasSubstr("ProjectId")));
    }
}

} // namespace
