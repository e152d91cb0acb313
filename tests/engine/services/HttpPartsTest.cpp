// The pieces the HTTP client reads replies and addresses with: which
// addresses it accepts and how a log names them, joining the server's base
// address with a path, status lines (cleaned before they become error text),
// and the size cap's boundary.

#include "engine/services/private/CappedBody.h"
#include "engine/services/private/FormBody.h"
#include "engine/services/private/HttpRedirect.h"
#include "engine/services/private/HttpStatusLine.h"
#include "engine/services/private/TransferLimits.h"
#include "engine/services/HttpUrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

struct UrlCase {
    const char* Text;
    const char* ForLog; // nullptr: refused
    const char* Why = "";
};

TEST(HttpPartsTest, OnlyAbsoluteHttpAndHttpsAddressesAreAcceptedAndLogsNameHostAndPathOnly) {
    const UrlCase cases[] = {
        {"https://server.test/pfk/fetchproject.php", "server.test/pfk/fetchproject.php"},
        {"HTTP://Server.test", "Server.test/"},
        {"http://127.0.0.1:8080/a/b?key=SECRET#part", "127.0.0.1:8080/a/b"},
        {"https://user:password@server.test/x", "server.test/x"},
        {"https://[::1]:9/x", "[::1]:9/x"},
        {"https://server.test/caf\xc3\xa9", "server.test/caf%C3%A9"}, // a log line stays plain ASCII
        {"ftp://server.test/file", nullptr, "only http and https addresses are allowed, not 'ftp'"},
        {"file:///etc/passwd", nullptr, "not 'file'"},
        {"javascript:alert(1)", nullptr, "not a URL"},
        {"server.test/no-scheme", nullptr, "not a URL"},
        {"https://", nullptr, "not a URL"},
        {"", nullptr, "the address is empty"},
        {"https://server.test/a b", nullptr, "not a URL"},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto url = engine::ParseHttpUrl(c.Text);
        if (c.ForLog) {
            ASSERT_TRUE(url) << url.Reason();
            EXPECT_EQ(url->ForLog(), c.ForLog);
        } else {
            ASSERT_FALSE(url);
            EXPECT_THAT(url.Reason(), HasSubstr(c.Why));
        }
    }
    const auto nul = engine::ParseHttpUrl(std::string_view("https://server.test/\0.evil", 25));
    ASSERT_FALSE(nul);
    EXPECT_EQ(nul.Reason(), "the address contains a NUL character");
}

struct RedirectRuleCase {
    engine::HttpMethod Method;
    const char* From;
    const char* To;
    const char* Why; // nullptr: followed
};

TEST(HttpPartsTest, OnlyAGetIsRedirectedAndOnlyToTheSameSchemeHostAndPort) {
    using engine::HttpMethod;
    const RedirectRuleCase cases[] = {
        {HttpMethod::Get, "https://server.test/a", "https://server.test/b?x=1", nullptr},
        {HttpMethod::Get, "https://Server.test/a", "https://server.test:443/b", nullptr},
        {HttpMethod::Get, "http://server.test:80/a", "http://server.test/b", nullptr},
        {HttpMethod::Get, "https://server.test/a", "http://server.test/b", "from https down to http"},
        {HttpMethod::Get, "http://server.test/a", "https://server.test/b", "another address"},
        {HttpMethod::Get, "https://server.test/a", "https://cdn.test/b?key=SECRET", "another address (cdn.test/b)"},
        {HttpMethod::Get, "https://server.test/a", "https://server.test:8443/b", "another address"},
        {HttpMethod::Get, "https://server.test/a", "ftp://server.test/b", "not supported"},
        {HttpMethod::PostForm, "https://server.test/a", "https://server.test/b", "a form post is not redirected"},
    };
    for (const RedirectRuleCase& c : cases) {
        SCOPED_TRACE(std::string(c.From) + " -> " + c.To);
        const auto why = engine::RedirectRefusal(c.Method, c.From, c.To);
        if (!c.Why) {
            EXPECT_FALSE(why) << *why;
        } else {
            ASSERT_TRUE(why);
            EXPECT_THAT(*why, HasSubstr(c.Why));
            EXPECT_THAT(*why, ::testing::Not(HasSubstr("SECRET")));
        }
    }
}

TEST(HttpPartsTest, TheServerAddressAndAPathJoinWithOneSlash) {
    EXPECT_EQ(engine::JoinUrl("https://server.test", "/pfk/fetchproject.php"),
              "https://server.test/pfk/fetchproject.php");
    EXPECT_EQ(engine::JoinUrl("https://server.test/", "/pfk/x"), "https://server.test/pfk/x");
    EXPECT_EQ(engine::JoinUrl("https://server.test/staging//", "pfk/x"), "https://server.test/staging/pfk/x");
}

struct StatusCase {
    std::string Line;
    const char* Text; // nullptr: not a status line
};

TEST(HttpPartsTest, StatusLinesAreRecognisedAndCleanedBeforeTheyBecomeErrorText) {
    const StatusCase cases[] = {
        {"HTTP/1.1 404 Not Found\r\n", "HTTP/1.1 404 Not Found"},
        {"HTTP/2 500\r\n", "HTTP/2 500"},
        {"HTTP/1.0 503 Service  Unavailable  \r\n", "HTTP/1.0 503 Service  Unavailable"},
        {"HTTP/1.1 400 Bad\x1b[31m\nRequest\r\n", "HTTP/1.1 400 Bad[31mRequest"},
        {"Content-Type: text/plain\r\n", nullptr},
        {"HTTP/1.1 20 Short\r\n", nullptr},
        {"HTTP/1.1 2000 Long\r\n", nullptr},
        {"HTTP/ 200 OK\r\n", nullptr},
        {"HTTP/1.1 099 Low\r\n", nullptr},
        {"HTTP/x 200 OK\r\n", nullptr},
        {"\r\n", nullptr},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const auto status = engine::ParseStatusLine(c.Line);
        if (c.Text) {
            ASSERT_TRUE(status);
            EXPECT_EQ(status->Text(), c.Text);
        } else {
            EXPECT_FALSE(status);
        }
    }
    const auto longReason = engine::ParseStatusLine("HTTP/1.1 200 " + std::string(500, 'A'));
    ASSERT_TRUE(longReason);
    EXPECT_EQ(longReason->Reason, std::string(120, 'A'));
}

TEST(HttpPartsTest, TheCapTakesABodyOfExactlyItsSizeAndNothingBeyond) {
    engine::CappedBody body(10);
    EXPECT_TRUE(body.Append("01234"));
    EXPECT_TRUE(body.Append("56789"));
    EXPECT_FALSE(body.Exceeded());
    EXPECT_FALSE(body.Append("!"));
    EXPECT_TRUE(body.Exceeded());
    EXPECT_FALSE(body.Append("")); // once over, it stays over
    EXPECT_EQ(body.Take(), "0123456789");
}

// Both system transports read 0 ms as "no limit": a limit of no time (or a
// redirect's total time already spent) must stay a limit of 1 ms.
TEST(HttpPartsTest, ALimitNeverBecomesZeroMillisecondsWhichWouldLiftIt) {
    const struct {
        double Seconds;
        long Milliseconds;
    } cases[] = {{0.0, 1}, {-2.0, 1}, {0.0001, 1}, {0.25, 250}, {30.0, 30000}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::LimitMilliseconds(c.Seconds), c.Milliseconds) << c.Seconds;
}

TEST(HttpPartsTest, AFormKeepsItsOrderAndEncodesEveryReservedCharacter) {
    EXPECT_EQ(engine::EncodeForm({{"b", "2"}, {"a", "1"}, {"a", "again"}}), "b=2&a=1&a=again");
    EXPECT_EQ(engine::EncodeForm({{"key name", "x=y&z"}, {"Version", "1.0-beta_2~"}}),
              "key%20name=x%3Dy%26z&Version=1.0-beta_2~");
    EXPECT_EQ(engine::EncodeForm({}), "");
}

} // namespace
