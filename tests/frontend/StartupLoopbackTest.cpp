// The start-up sync over libcurl against a project server on the loopback
// address, started by the test: the forms as the server receives them, the
// probe retried each simulated minute until the server answers, and a server
// that fails in each way a real one can (an error status, a hang, a reset
// connection, a redirect loop, an endless body, no server at all) leaving
// the stored settings; the reply rules (refusal words, broken or oversized
// replies, unknown names, the platform's name, an unassigned project) over
// the wire; and frames that go on while a request hangs. Limits are small so
// every case ends in well under a second of wall time; between frames the
// test waits on libcurl's sockets.

#include "FrontendFixture.h"

#include "kit/AdPlacements.h"
#include "kit/PFKSettings.h"

#include "engine/services/private/CurlTransport.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds only letters, digits and hyphens, which form encoding leaves as they are, so the tests can
// put it straight into the expected request bodies.
constexpr const char* kSignature = "loopback-signature-0123456789abcdefghij";

// A socket bound on the loopback address that never listens (connections are refused),
// or that listens and resets every connection it accepts.
class RudePort {
public:
    // The port is known before the constructor returns, so Url() can be used at once. With
    // `listens` false no thread is started, and the bound socket merely keeps the port occupied
    // for as long as the object lives.
    explicit RudePort(bool listens) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        // The port in `address` was left at zero, which asks the system for a free one;
        // getsockname reads back the choice, in network byte order.
        port_ = ntohs(address.sin_port);
        if (!listens) return;
        ::listen(fd_, 4);
        // Serves one connection at a time. A negative result from accept, which the destructor
        // brings about by shutting the socket down, ends the loop.
        thread_ = std::thread([this] {
            while (!stop_) {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) return;
                // Waits for the first bytes of the request, so the reset comes after the client
                // has connected and sent something, not while it is still connecting.
                char buffer[256];
                (void)::recv(client, buffer, sizeof(buffer), 0);
                const linger abort{1, 0}; // closing now sends a reset, not a goodbye
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
                ::close(client);
            }
        });
    }
    // stop_ is set before the shutdown, so a loop that is busy with a client does not go round
    // again, while one blocked in accept is woken. The join is needed because destroying a
    // joinable std::thread terminates the program; a port that never listened has no thread to
    // join.
    ~RudePort() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
    // Written by the test thread and read by the accepting one, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The handlers run on the server's threads and the engine on the test's thread. What they share is
// either guarded by mutex_ (the noted requests, the replies to give, the stop flag) or atomic (the
// probe count and the online switch).
class StartupLoopbackTest : public test::FrontendTest {
protected:
    // Each first path segment is one way for a server to behave. A test picks it by giving
    // StartWire that prefix, such as Url("/hangs"), and the client adds /pfk/fetchproject.php
    // itself. All routes are registered before the listening thread starts.
    void SetUp() override {
        FrontendTest::SetUp();
        // Counts the probes it turns down as well, so a test can tell a retry that failed from one
        // that was never sent.
        server_.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            ++probes_;
            res.status = online_ ? 200 : 503;
            res.set_content(online_ ? "up" : "down", "text/plain");
        });
        // Both flags are the opposite of the stored ones (advertisements on, cross promotion off),
        // so an applied record shows in each of them.
        server_.Post("/ok/pfk/fetchproject.php", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req);
            res.set_content(R"({"ShowAds": false, "ShowCrossPromo": true, "CampaignType": 3})",
                            "application/json");
        });
        server_.Post("/ok/pfk/fetchadplacements.php", [this](const httplib::Request& req,
                                                             httplib::Response& res) {
            Note(req);
            res.set_content(R"({"Data": [{"Placement": "PauseScreen", "PlacementType": "Both", "Use": 1}]})",
                            "application/json");
        });
        server_.Post("/broken/pfk/fetchproject.php", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>oops</html>", "text/html");
        });
        // Holds the reply until TearDown sets stopping_, or for five seconds at most. That is
        // longer than the longest client timeout used here, 4 s, so the client gives up first. The
        // wait lets go of mutex_, so other handlers can still note their requests.
        server_.Post("/hangs/pfk/fetchproject.php", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
            res.set_content("{}", "application/json");
        });
        // Status 307 keeps the method and the body, so a client that follows it posts to the same
        // path again. The GET route keeps the loop closed for a client that changes method on the
        // way.
        auto loop = [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loops/pfk/fetchproject.php", 307);
        };
        server_.Get("/loops/pfk/fetchproject.php", loop);
        server_.Post("/loops/pfk/fetchproject.php", loop);
        server_.Post("/endless/pfk/fetchproject.php", [](const httplib::Request&, httplib::Response& res) {
            // Called again and again, with `offset` counting the bytes sent so far. At 4096 bytes
            // a chunk, sixteen chunks make up StartWire's default limit of 65536 bytes and the
            // seventeenth goes over it.
            res.set_chunked_content_provider("application/json", [](size_t offset, httplib::DataSink& sink) {
                if (offset > (size_t{64} << 20)) return false; // never reached while the client keeps its cap
                const std::string chunk(4096, ' ');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Whatever the case at hand has the server say.
        server_.Post("/wire/pfk/fetchproject.php",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         // Note takes mutex_ and gives it back before the next line takes it
                         // again. The order has to stay: std::mutex is not recursive, so calling
                         // Note with the lock held would deadlock.
                         Note(req);
                         std::lock_guard lock(mutex_);
                         res.set_content(recordReply_, "text/plain");
                     });
        server_.Post("/wire/pfk/fetchadplacements.php",
                     [this](const httplib::Request& req, httplib::Response& res) {
                         Note(req);
                         std::lock_guard lock(mutex_);
                         res.set_content(placementsReply_, "text/plain");
                     });
        // Binding here and listening on the thread gives the test its port number before any URL
        // is built.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The new thread may not have been scheduled yet. This waits at most two seconds for the
        // server loop, and the assertion after it keeps the test body from running without a
        // server.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_TRUE(server_.is_running());
    }
    // The hanging handler is released before the join, because the listening call waits for its
    // handlers to finish; one still asleep would hold up the end of the test for the rest of its
    // five seconds.
    void TearDown() override {
        engine_.reset(); // the client lets go of its connections first
        wireTransport_.reset();
        {
            // Set under the lock, so a handler that has just found the flag false cannot miss the
            // notification before it starts to wait.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_.stop();
        if (thread_.joinable()) thread_.join();
        FrontendTest::TearDown();
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Puts path, content type and body into one string, so that a single comparison checks all
    // three. The probe handler does not call it, so probes are missing from the list.
    void Note(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        received_.push_back(req.path + " " + req.get_header_value("Content-Type") + " " + req.body);
    }
    // Returns a copy made under the lock, because server threads may add to the list while the
    // test compares it.
    std::vector<std::string> Received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

    // A session whose sync talks to `server` over libcurl, with small limits.
    void StartWire(const std::string& server, size_t maxReplyBytes = 64 * 1024, double totalTimeout = 0.5) {
        // The raw pointer is taken before the move, which leaves `curl` empty; StepUntilQuiet
        // needs the concrete type for WaitForActivity.
        auto curl = std::make_shared<engine::CurlTransport>();
        curl_ = curl.get();
        wireTransport_ = std::move(curl);
        limits_.ConnectTimeout = 1.0;
        // The default of half a second ends a hanging request well inside the three seconds that
        // StepUntilQuiet allows.
        limits_.TotalTimeout = totalTimeout;
        limits_.MaxReplyBytes = maxReplyBytes;
        StartEngine(server, Url("/probe"));
        // These are the stored settings that ExpectStoredSettings looks for, so the two must be
        // changed together. EnableCrossPromo is not set here; the tests rely on it being off after
        // StartEngine.
        PFKSettings& s = PFKSettings::Instance();
        s.ProjectID = 12;
        s.UserSignature = kSignature;
        s.EnableLogs = true;
        s.EnableAdvertisements = true;
        s.AdPlacement = {AdPlacements(true, PlacementNames::MainMenu, PlacementTypes::Network)};
        Tamberworks::Playframe::GameManager::Instance();
        Make(Part("Initializer", "PFK_Initializer"));
    }
    // Frames of `frame` simulated seconds until no request is left, waiting on
    // the sockets between them; false after three seconds of wall time.
    bool StepUntilQuiet(double frame = 0.1) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // Steps at least once, because nothing is pending before the first frame has sent the
        // probe. Pending is read after each step, so a follow-up request has to be queued in the
        // same frame as the reply that leads to it, or the loop ends between the two.
        do {
            curl_->WaitForActivity(5);
            Step(frame);
        } while (Engine().Services().Http().Pending() > 0 && std::chrono::steady_clock::now() < deadline);
        // Asked again because the loop may also have ended at the deadline.
        return Engine().Services().Http().Pending() == 0;
    }
    static void ExpectStoredSettings() {
        EXPECT_TRUE(PFKSettings::Instance().EnableAdvertisements);
        EXPECT_FALSE(PFKSettings::Instance().EnableCrossPromo);
        EXPECT_EQ(PFKSettings::Instance().AdPlacement,
                  std::vector<AdPlacements>({{true, PlacementNames::MainMenu, PlacementTypes::Network}}));
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Guards stopping_, received_, recordReply_ and placementsReply_.
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::vector<std::string> received_;
    std::string recordReply_;
    std::string placementsReply_;
    std::atomic<int> probes_{0};
    std::atomic<bool> online_{true};
    // Does not own the transport; each StartWire replaces it, and it must not be used once
    // TearDown has reset wireTransport_.
    engine::CurlTransport* curl_ = nullptr;
};

// Whole strings are compared, so the order of the fields counts as well as their values, and
// ElementsAre also fixes the record request before the placements. Only the first form carries a
// Version.
TEST_F(StartupLoopbackTest, TheServerReceivesEachFormWithItsFieldsInOrder) {
    StartWire(Url("/ok"));
    ASSERT_TRUE(StepUntilQuiet());
    const std::string form = "application/x-www-form-urlencoded";
    EXPECT_THAT(Received(), ElementsAre("/ok/pfk/fetchproject.php " + form + " ProjectId=12&Signature=" +
                                            kSignature + "&Version=0.1.0&Platform=Google",
                                        "/ok/pfk/fetchadplacements.php " + form +
                                            " ProjectId=12&Signature=" + kSignature + "&Platform=Google"));
    EXPECT_FALSE(PFKSettings::Instance().EnableAdvertisements);
    EXPECT_TRUE(PFKSettings::Instance().EnableCrossPromo);
    // The fetched list replaces the stored one: the MainMenu entry is gone, not joined by a
    // second.
    EXPECT_EQ(PFKSettings::Instance().AdPlacement,
              std::vector<AdPlacements>({{true, PlacementNames::PauseScreen, PlacementTypes::Both}}));
    EXPECT_NE(Relay().Privacy(), nullptr) << "Initialize starts the consent flow";
}

TEST_F(StartupLoopbackTest, TheProbeIsRetriedEachMinuteUntilTheServerAnswersAndTheFetchFollows) {
    online_ = false;
    StartWire(Url("/ok"));
    // A retry that is only scheduled does not count as pending, so this returns as soon as the 503
    // has been handled.
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(probes_.load(), 1);
    // After the failed probe, 59 steps of one second stay just short of the minute; the single
    // step after the check brings it to 60.
    for (int i = 0; i < 59; ++i)
        Step(1.0); // nothing pending: no sockets to wait on
    EXPECT_EQ(probes_.load(), 1) << "not before the minute is up";
    Step(1.0);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(probes_.load(), 2);
    EXPECT_TRUE(Received().empty()) << "no fetch while the probe fails";

    online_ = true;
    // The whole minute passes again before the third probe; the sync does not notice by itself
    // that the server is back.
    for (int i = 0; i < 60; ++i)
        Step(1.0);
    ASSERT_TRUE(StepUntilQuiet());
    EXPECT_EQ(probes_.load(), 3);
    EXPECT_EQ(Received().size(), 2u) << "the record, then the placements";
    EXPECT_TRUE(PFKSettings::Instance().EnableCrossPromo);
}

TEST_F(StartupLoopbackTest, AServerThatFailsInAnyWayLeavesTheStoredSettings) {
    // Both ports are declared outside the loop because the cases keep only their URLs; the sockets
    // must stay open until the last case has run.
    RudePort refusing(false);
    RudePort resetting(true);
    // Says leaves off a first letter where its case may vary: "imed out" matches both "Timed out"
    // and "timed out".
    struct Case {
        const char* Name;
        std::string Server;
        const char* Says; // in the framework's error line
    };
    const Case cases[] = {
        {"an error status", Url("/broken"), "500"},
        {"a hang", Url("/hangs"), "imed out"},
        {"a reset connection", resetting.Url(), "reset"},
        {"a redirect loop", Url("/loops"), "edirect"},
        {"an endless body", Url("/endless"), "larger than the limit"},
        {"no server at all", refusing.Url(), "onnect"},
        {"an address that is not one", "server.example:80", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartWire(c.Server);
        ASSERT_TRUE(StepUntilQuiet());
        ExpectStoredSettings();
        EXPECT_EQ(Relay().Privacy(), nullptr);
        // The last address has no scheme and takes the other branch, so its Says is not looked at.
        if (c.Server.starts_with("http")) {
            // The prefix and the fragment must be on the same line, so the error text counts only
            // where the framework itself reports it.
            bool said = false;
            for (const auto& line : engine::Log::History())
                said |= line.Text.starts_with("Playframe: ") && line.Text.find(c.Says) != std::string::npos;
            EXPECT_TRUE(said) << "the request's own error text is logged";
        } else {
            EXPECT_TRUE(engine::Log::Contains("--server")) << "refused at start-up, so there is no sync";
        }
    }
}

TEST_F(StartupLoopbackTest, TheReplyRulesHoldOverTheWire) {
    constexpr const char* kGoodRecord = R"({"ShowAds": false, "ShowCrossPromo": true, "EnableLog": true})";
    constexpr const char* kGoodPlacements =
        R"({"Data": [{"Placement": "PauseScreen", "PlacementType": "Both", "Use": 1}]})";
    const std::string form = "application/x-www-form-urlencoded";
    const std::string udpRecord = "/wire/pfk/fetchproject.php " + form +
                                  " ProjectId=12&Signature=" + kSignature + "&Version=0.1.0&Platform=UDP";
    const std::string udpPlacements =
        "/wire/pfk/fetchadplacements.php " + form + " ProjectId=12&Signature=" + kSignature + "&Platform=UDP";
    // How far the sync gets: nothing applied, the record applied but the placements refused, or
    // both applied.
    enum class Ends { StoredSettings, RecordOnly, Everything };
    // The defaults let a row stop after Says. A row that needs a later member has to spell out
    // those before it, which is why the 10 MB row repeats 12 and false.
    struct Case {
        const char* Name;
        std::string Record;
        std::string Placements = kGoodPlacements;
        Ends Outcome = Ends::StoredSettings;
        std::string Says = ""; // a line of the log contains it
        int32_t ProjectId = 12;
        bool Udp = false;
        size_t MaxReplyBytes = 64 * 1024;
    };
    // A refusal word in the record stops the sync in any mix of capitals, even inside valid JSON,
    // while "failed" in the placements reply does not. One unknown name, at index 1, rejects the
    // whole list along with its valid first entry. The big record has 10485760 bytes against a cap
    // of 8388608.
    const Case cases[] = {
        {"sorry in capitals", "SORRY: no such project", kGoodPlacements, Ends::StoredSettings,
         "Playframe: Project record not synced to server for Project ID: 12 - Platform: Google"},
        {"sorry in mixed case", R"({"ShowAds": false, "Note": "sOrRy"})", kGoodPlacements,
         Ends::StoredSettings,
         "Playframe: Project record not synced to server for Project ID: 12 - Platform: Google"},
        {"failed in a placements reply", kGoodRecord,
         R"({"Data": [{"Placement": "PauseScreen", "PlacementType": "Both", "Use": 1}], "Note": "failed"})",
         Ends::Everything, "Playframe: Project ad placements fetched from server for Project ID: 12"},
        {"an unknown placement name", kGoodRecord,
         R"({"Data": [{"Placement": "PauseScreen", "PlacementType": "Both", "Use": 1},
                      {"Placement": "Lobby", "PlacementType": "Both", "Use": 1}]})",
         Ends::RecordOnly, "(Data.1.Placement is not a placement name)"},
        {"a record that is not JSON", "<html>maintenance</html>", kGoodPlacements, Ends::StoredSettings,
         "Project record from the server cannot be read (it is not JSON)"},
        {"a record of the wrong shape", R"([{"ShowAds": false}])", kGoodPlacements, Ends::StoredSettings,
         "Project record from the server cannot be read (it is not a JSON object)"},
        {"placements of the wrong shape", kGoodRecord, R"({"Data": {"Placement": "PauseScreen"}})",
         Ends::RecordOnly, "Project ad placements from the server cannot be read"},
        {"a 10 MB record under the shipped cap", std::string(10u << 20, ' '), kGoodPlacements,
         Ends::StoredSettings, "Playframe: the reply is larger than the limit of 8388608 bytes", 12, false,
         size_t{8} << 20},
        {"a UDP build", kGoodRecord, kGoodPlacements, Ends::Everything,
         "Playframe: Project ad placements fetched from server for Project ID: 12 - Platform: UDP", 12, true},
        {"an unassigned project", kGoodRecord, kGoodPlacements, Ends::StoredSettings,
         "Playframe: Project Id hasn't been assigned. Please sync this project !", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            // The server outlives the cases, so the new replies are put in place, and the last
            // case's requests dropped, before the session that will use them starts.
            std::lock_guard lock(mutex_);
            recordReply_ = c.Record;
            placementsReply_ = c.Placements;
            received_.clear();
        }
        probes_ = 0;
        StartWire(Url("/wire"), c.MaxReplyBytes);
        // Has to follow StartWire, which writes 12, and come before the first frame, while no
        // request has been built. The same goes for the platform below.
        PFKSettings::Instance().ProjectID = c.ProjectId;
        if (c.Udp) PFKSettings::Instance().Platform = Tamberworks::Shared::Platforms::UDP;
        ASSERT_TRUE(StepUntilQuiet());
        // Holds for the unassigned project too: the probe goes out whatever the id, and only the
        // record request is held back.
        EXPECT_EQ(probes_.load(), 1);
        EXPECT_TRUE(engine::Log::Contains(c.Says)) << c.Says;

        const PFKSettings& s = PFKSettings::Instance();
        const std::vector<AdPlacements> stored = {{true, PlacementNames::MainMenu, PlacementTypes::Network}};
        const std::vector<AdPlacements> fetched = {{true, PlacementNames::PauseScreen, PlacementTypes::Both}};
        switch (c.Outcome) {
        case Ends::StoredSettings:
            ExpectStoredSettings();
            EXPECT_EQ(Relay().Privacy(), nullptr) << "the wrapper is not started from here";
            // At most one, not exactly one, because the unassigned project does not even ask for
            // the record.
            EXPECT_LE(Received().size(), 1u) << "nothing follows the record";
            break;
        case Ends::RecordOnly:
            // The record's flags stay applied when the placements are refused afterwards; nothing
            // is rolled back.
            EXPECT_FALSE(s.EnableAdvertisements);
            EXPECT_TRUE(s.EnableCrossPromo);
            EXPECT_EQ(s.AdPlacement, stored) << "the placement list is left as it was";
            EXPECT_FALSE(engine::Log::Contains("Project ad placements fetched from server"));
            break;
        case Ends::Everything:
            EXPECT_FALSE(s.EnableAdvertisements);
            EXPECT_TRUE(s.EnableCrossPromo);
            EXPECT_EQ(s.AdPlacement, fetched);
            EXPECT_NE(Relay().Privacy(), nullptr);
            break;
        }
        if (c.ProjectId == -1) {
            EXPECT_TRUE(Received().empty()) << "no request reaches the project server";
        }
        if (c.Udp) {
            EXPECT_THAT(Received(), ElementsAre(udpRecord, udpPlacements));
        }
    }
}

TEST_F(StartupLoopbackTest, FramesGoOnWhileARequestHangsAndTheGameKeepsItsSettings) {
    // The splash moves on by its own real-time wait while the record request
    // hangs: every frame's poll returns at once with the request still open.
    StartWire(Url("/hangs"), 64 * 1024, 4.0);
    // Half a second of real time runs out well within the 180 frames stepped below, while the
    // request is still open.
    Make(Part("Splash", "PFK_SplashScreen", {{"WaitTime", 0.5}}));
    // The probe first, waited for on its socket so the record request is out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The count rises on a server thread, so frames and short socket waits alternate until it
    // does, for two seconds at most.
    while (probes_.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        curl_->WaitForActivity(5);
        Step(1.0 / 60.0);
    }
    for (int i = 0; i < 20 && Engine().Services().Http().Pending() == 0; ++i) {
        curl_->WaitForActivity(5);
        Step(1.0 / 60.0);
    }
    ASSERT_EQ(Engine().Services().Http().Pending(), 1u) << "the record request is out and hanging";

    // RealTime advances by the seconds given to Step, not by the wall clock: 180 frames of 1/60 s
    // make 3.0 s however fast the loop runs.
    const double start = Engine().GetTime().RealTime();
    for (int frame = 0; frame < 180; ++frame)
        Step(1.0 / 60.0); // no waiting on sockets: only the client's own poll
    EXPECT_NEAR(Engine().GetTime().RealTime() - start, 3.0, 1e-6);
    // A frame that blocked on the request would have held on until the 4 s timeout or the
    // handler's five seconds ended it, and the count would have dropped.
    EXPECT_EQ(Engine().Services().Http().Pending(), 1u) << "still hanging, and no frame waited for it";
    EXPECT_THAT(entered_, ElementsAre("MainMenu")) << "the splash did not wait for the server";
    ExpectStoredSettings();
}

} // namespace
