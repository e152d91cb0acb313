// The browser build beside the protocol: the page folder served at "/", its
// files revalidated by their ETag so a browser loading the game again keeps
// its copy (and its compiled wasm), and the CORS header on protocol replies
// (not on admin ones), so a page of another origin can read the replies it
// asks for.

#include "ServerFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace project_server::test {
namespace {

class WebPageTest : public ServerTest {
protected:
    ServerOptions Options() override {
        ServerOptions options = ServerTest::Options();
        const auto page = folder_.Path() / "page";
        std::filesystem::create_directories(page);
        std::ofstream(page / "index.html") << "<!doctype html><title>Survival</title>";
        std::ofstream(page / "survival.wasm") << std::string("\0asm", 4);
        options.WebFolder = page.string();
        return options;
    }
};

TEST_F(WebPageTest, ServesThePageAtTheRootWithTheTypesBrowsersNeed) {
    auto page = Client().Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->body, "<!doctype html><title>Survival</title>");
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
    auto wasm = Client().Get("/survival.wasm");
    ASSERT_TRUE(wasm);
    EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
    // Nothing outside the folder.
    auto outside = Client().Get("/../projects.db");
    ASSERT_TRUE(outside);
    EXPECT_NE(outside->status, 200);
}

TEST_F(WebPageTest, AnUnchangedFileIsAnsweredNotModifiedAndAChangedOneInFull) {
    auto first = Client().Get("/survival.wasm");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    const std::string tag = first->get_header_value("ETag");
    ASSERT_FALSE(tag.empty());
    // Kept, but asked about each time: a new build is seen at once.
    EXPECT_EQ(first->get_header_value("Cache-Control"), "no-cache");

    struct Case {
        const char* Name;
        std::string IfNoneMatch;
        int Status;
    };
    const std::vector<Case> cases = {
        {"the same tag", tag, 304},
        {"among others", "\"other\", " + tag, 304},
        {"a weak form of it", "W/" + tag, 304},
        {"any", "*", 304},
        {"another tag", "\"other\"", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto again = Client().Get("/survival.wasm", {{"If-None-Match", c.IfNoneMatch}});
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, c.Status);
        EXPECT_EQ(again->body, c.Status == 304 ? "" : std::string("\0asm", 4));
        EXPECT_EQ(again->get_header_value("ETag"), tag);
    }

    // A new build of the file: its old tag no longer matches.
    std::ofstream(folder_.Path() / "page" / "survival.wasm") << std::string("\0asm\x01", 5);
    auto changed = Client().Get("/survival.wasm", {{"If-None-Match", tag}});
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->status, 200);
    EXPECT_EQ(changed->body, std::string("\0asm\x01", 5));
    EXPECT_NE(changed->get_header_value("ETag"), tag);
}

TEST_F(WebPageTest, ProtocolRepliesAllowOtherOriginsAndAdminRepliesDoNot) {
    auto record = Post("/pfk/fetchproject.php", ProjectFields());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, 200);
    EXPECT_EQ(record->get_header_value("Access-Control-Allow-Origin"), "*");
    // A refusal too, so the page can read why.
    auto refused = Post("/pfk/fetchproject.php", ProjectFields("Google", "wrong-signature"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->get_header_value("Access-Control-Allow-Origin"), "*");
    auto probe = Client().Get("/probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->get_header_value("Access-Control-Allow-Origin"), "*");
    auto admin = Client().Get("/admin/faults", {{"Authorization", "Bearer " + kAdminToken}});
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 200);
    EXPECT_FALSE(admin->has_header("Access-Control-Allow-Origin"));
}

} // namespace
} // namespace project_server::test
