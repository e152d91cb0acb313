// Clients that hold connections without finishing a request (connected and
// silent, headers cut off, a body short of its length) must not keep the
// server from answering everyone else, however few request threads it has.
// Waits are bounded: a reply that does not come fails the case instead of
// hanging it.

#include "RawHttp.h"
#include "ServerFixture.h"

#include <memory>
#include <vector>

namespace project_server::test {
namespace {

// A connection the test opens, optionally sends a beginning of a request on, and holds.
class HeldSocket {
public:
    HeldSocket(int port, const std::string& sent) {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        timeval bound{5, 0}; // a bound for a broken case only
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     (sent.empty() || ::send(socket_, sent.data(), sent.size(), MSG_NOSIGNAL) ==
                                          static_cast<ssize_t>(sent.size()));
    }
    ~HeldSocket() { ::close(socket_); }
    HeldSocket(const HeldSocket&) = delete;
    HeldSocket& operator=(const HeldSocket&) = delete;

    bool Connected() const { return connected_; }
    // Everything the server sends until it closes the connection (or the bound passes).
    std::string ReadUntilClosed() {
        std::string reply;
        char chunk[4096];
        for (;;) {
            const ssize_t got = ::recv(socket_, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            reply.append(chunk, static_cast<size_t>(got));
        }
        return reply;
    }
    // True when the server has closed the connection, asked without waiting.
    bool ClosedByServer() {
        char byte = 0;
        return ::recv(socket_, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int socket_ = -1;
    bool connected_ = false;
};

class SlowClientsTest : public ServerTest {
protected:
    ServerOptions Options() override {
        auto options = ServerTest::Options();
        options.Tuning.Threads = 4;
        options.LogRequests = false;
        return options;
    }
    // The probe as another client asks it, with a bound on the wait.
    httplib::Result Probe() {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(2, 0);
        return client.Get("/probe");
    }
};

struct HolderCase {
    const char* Name;
    std::string Sent; // what each holder sends, then nothing more
};

TEST_F(SlowClientsTest, OthersAreAnsweredWhileManyConnectionsHangAtEveryStage) {
    const HolderCase cases[] = {
        {"connected and silent", ""},
        {"headers cut off", "POST /pfk/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le"},
        {"a body short of its length",
         "POST /pfk/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
         "application/x-www-form-urlencoded\r\nContent-Length: 200\r\n\r\nProjectId=1&Sig"},
        {"a kept-alive connection after its request", "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"},
    };
    for (const HolderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::unique_ptr<HeldSocket>> holders;
        for (int i = 0; i < 40; ++i) { // ten times the request threads
            holders.push_back(std::make_unique<HeldSocket>(server_->Port(), c.Sent));
            ASSERT_TRUE(holders.back()->Connected());
        }
        for (int i = 0; i < 3; ++i) {
            auto probe = Probe();
            ASSERT_TRUE(probe) << "no reply: " << httplib::to_string(probe.error());
            EXPECT_EQ(probe->status, 200);
            EXPECT_EQ(probe->body, "OK");
        }
    }
}

TEST_F(SlowClientsTest, ARequestThatDoesNotArriveInItsTimeIsAnswered408) {
    auto options = Options();
    options.Tuning.RequestTime = std::chrono::milliseconds(200);
    StartServer(options);
    HeldSocket slow(server_->Port(), "POST /pfk/fetchproject.php HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    ASSERT_TRUE(slow.Connected());
    const std::string reply = slow.ReadUntilClosed();
    EXPECT_EQ(RawStatus(reply), 408) << reply;
    // Headers over their limit are refused at once.
    HeldSocket flood(server_->Port(), "GET /probe HTTP/1.1\r\nX-Filler: " + std::string(40 * 1024, 'f'));
    EXPECT_EQ(RawStatus(flood.ReadUntilClosed()), 431);
}

TEST_F(SlowClientsTest, AtTheConnectionCapTheLongestIdleIsClosedFirst) {
    auto options = Options();
    options.Tuning.MaxConnections = 4;
    options.Tuning.IdleTime = std::chrono::seconds(30); // only the cap closes anything here
    StartServer(options);
    const std::string partial = "GET /probe HTTP/1.1\r\n";
    HeldSocket slow(server_->Port(), partial); // reading, not idle: it stays
    ASSERT_TRUE(slow.Connected());
    std::vector<std::unique_ptr<HeldSocket>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<HeldSocket>(server_->Port(), ""));
        ASSERT_TRUE(idle.back()->Connected());
        // Each one taken over before the next, so their order is known.
        EXPECT_EQ(RawStatus(RawGet(server_->Port(), "/probe")), 200);
    }
    auto probe = Probe(); // a fifth connection: the oldest idle one makes room
    ASSERT_TRUE(probe) << httplib::to_string(probe.error());
    EXPECT_EQ(probe->body, "OK");
    EXPECT_TRUE(idle[0]->ClosedByServer());
    EXPECT_FALSE(idle[1]->ClosedByServer());
    EXPECT_FALSE(idle[2]->ClosedByServer());
    EXPECT_FALSE(slow.ClosedByServer());
}

} // namespace
} // namespace project_server::test
