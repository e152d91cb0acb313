// The project-server program as a user runs it: started as a child on a free
// port, asked over loopback, stopped by a signal.

#include "PostgresCluster.h"
#include "TempFolder.h"

#include "kit/SharedUtils.h"
#include "tools/project-server/ChildProcess.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>

namespace project_server::test {
namespace {

using Tamberworks::Shared::SharedUtils;

// A running project-server and the port it printed.
class RunningServer {
public:
    // Reads the child's output line by line until it announces its address, so a test can connect
    // as soon as the constructor returns. If the output ends without that line, the port stays 0,
    // which is why tests assert Port() > 0 before asking anything.
    explicit RunningServer(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), PROJECT_SERVER_PROGRAM);
        child_ = std::make_unique<ChildProcess>(arguments, ChildProcess::Output::Capture);
        const std::regex serving(R"(serving .* on http://127\.0\.0\.1:(\d+))");
        while (auto line = child_->ReadLine()) {
            printed_ += *line + "\n";
            std::smatch match;
            if (std::regex_search(*line, match, serving)) {
                port_ = std::stoi(match[1]);
                // Later output is left unread here; Stop or Exit collects it.
                break;
            }
        }
    }
    int Port() const { return port_; }
    const std::string& Printed() const { return printed_; }
    // Asks it to stop; its exit code, with the rest of what it printed kept.
    int Stop() {
        child_->Signal(SIGTERM);
        // The output is read to its end before waiting, so the child cannot be stuck writing while
        // this waits for it to exit.
        printed_ += child_->ReadAll();
        return child_->Wait();
    }
    // For a program expected to end by itself. No signal is sent, so calling this on a server that
    // is still serving would block.
    int Exit() {
        printed_ += child_->ReadAll();
        return child_->Wait();
    }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(60, 0);
        return client;
    }

private:
    std::unique_ptr<ChildProcess> child_;
    std::string printed_;
    int port_ = 0;
};

class ServerProgramTest : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, and the missing ffmpeg name makes the result
    // independent of what is installed. The order matters: ABusyPortIsReportedNotIgnored replaces
    // the port by its index.
    std::vector<std::string> Arguments(const std::string& database) {
        return {"--db",   database, "--creatives", (folder_.Path() / "creatives").string(),
                "--port", "0",      "--ffmpeg",    "no-such-ffmpeg-program"};
    }
    std::string SqliteFile() const { return (folder_.Path() / "projects.db").string(); }
    // The id and signature come from the game's own settings file, so the demo project has to
    // accept exactly what the game sends.
    static httplib::Params ProjectFields() {
        std::ifstream in(std::filesystem::path(SURVIVAL_ASSETS_DIR) /
                         "Resources/Tamberworks/Playframe/PFKSettings.json");
        const auto settings = nlohmann::json::parse(in);
        return {{"ProjectId", std::to_string(settings.at("ProjectID").get<int>())},
                {"Signature", settings.at("UserSignature").get<std::string>()},
                {"Version", "0.1.0"},
                {"Platform", "Google"}};
    }

    // Outlives the servers, which are locals of the test bodies, so the folder is removed only
    // after they are gone.
    TempFolder folder_;
};

TEST_F(ServerProgramTest, ServesTheDemoUntilAskedToStop) {
    auto arguments = Arguments(SqliteFile());
    arguments.push_back("--demo");
    RunningServer server(arguments);
    ASSERT_GT(server.Port(), 0) << server.Printed();
    EXPECT_NE(server.Printed().find("videos are skipped"), std::string::npos) << server.Printed();
    auto probe = server.Client().Get("/probe");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->body, "OK");
    auto record = server.Client().Post("/pfk/fetchproject.php", ProjectFields());
    ASSERT_TRUE(record);
    EXPECT_FALSE(SharedUtils::HasError_PFK(record->body, false)) << record->body;
    EXPECT_EQ(server.Stop(), 0);
    // Request lines are printed after the serving line, so they can be found only once Stop has
    // read the rest.
    EXPECT_NE(server.Printed().find("POST /pfk/fetchproject.php 200"), std::string::npos) << server.Printed();
    EXPECT_NE(server.Printed().find("stopping"), std::string::npos);
    // Checked after Stop, so the search covers the whole output, including the line logged for the
    // signed request.
    EXPECT_EQ(server.Printed().find(ProjectFields().find("Signature")->second), std::string::npos)
        << "the signature is never printed";
}

TEST_F(ServerProgramTest, FaultsComeFromTheCommandLine) {
    auto arguments = Arguments(SqliteFile());
    // One use: the first request gets the 500 and the second the real reply.
    arguments.insert(arguments.end(), {"--demo", "--fault", "/pfk/fetchproject.php=1*status:500"});
    RunningServer server(arguments);
    ASSERT_GT(server.Port(), 0) << server.Printed();
    EXPECT_EQ(server.Client().Post("/pfk/fetchproject.php", ProjectFields())->status, 500);
    EXPECT_EQ(server.Client().Post("/pfk/fetchproject.php", ProjectFields())->status, 200);
    EXPECT_EQ(server.Stop(), 0);

    auto bad = Arguments(SqliteFile());
    bad.insert(bad.end(), {"--fault", "/pfk/fetchproject.php=explode"});
    // This program never announces a port, so the constructor reads its output to the end and Exit
    // has only the code left to fetch. A bad argument exits with 2, a busy port with 1.
    RunningServer refused(bad);
    EXPECT_EQ(refused.Exit(), 2);
    EXPECT_NE(refused.Printed().find("unknown fault"), std::string::npos) << refused.Printed();
}

TEST_F(ServerProgramTest, AdminCallsNeedTheTokenFromItsFile) {
    const auto tokenFile = folder_.Path() / "admin-token";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server starts. The line break must not count as part of the token, as the header below is
    // sent without it.
    std::ofstream(tokenFile) << "program-test-token\n";
    auto arguments = Arguments(SqliteFile());
    arguments.insert(arguments.end(), {"--admin-token-file", tokenFile.string()});
    RunningServer server(arguments);
    ASSERT_GT(server.Port(), 0) << server.Printed();
    const httplib::Params fault = {{"path", "/probe"}, {"fault", "word:down"}};
    EXPECT_EQ(server.Client().Post("/admin/faults", {{"Authorization", "Bearer wrong"}}, fault)->status, 403);
    EXPECT_EQ(server.Client()
                  .Post("/admin/faults", {{"Authorization", "Bearer program-test-token"}}, fault)
                  ->status,
              200);
    // The accepted call took effect on the running server: the probe now answers with the fault's
    // word.
    EXPECT_EQ(server.Client().Get("/probe")->body, "down");
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerProgramTest, ServesFromPostgreSql) {
    std::string whyNot;
    PostgresCluster* cluster = PostgresCluster::Shared(&whyNot);
    if (!cluster) GTEST_SKIP() << "PostgreSQL store not tested: " << whyNot;
    auto arguments = Arguments(cluster->NewDatabase());
    arguments.push_back("--demo");
    RunningServer server(arguments);
    ASSERT_GT(server.Port(), 0) << server.Printed();
    EXPECT_NE(server.Printed().find("PostgreSQL database"), std::string::npos) << server.Printed();
    EXPECT_EQ(server.Printed().find("postgresql://"), std::string::npos) << "the address is never printed";
    auto record = server.Client().Post("/pfk/fetchproject.php", ProjectFields());
    ASSERT_TRUE(record);
    EXPECT_FALSE(SharedUtils::HasError_PFK(record->body, false)) << record->body;
    EXPECT_EQ(server.Stop(), 0);
}

// Sets (or, given none, unsets) an environment variable for the child programs
// started while it lives.
class ScopedVariable {
public:
    // The old value is copied before the change, because setenv may invalidate the pointer getenv
    // returned.
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // A variable that was unset is unset again rather than left empty, as programs can tell
        // the two apart.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct DataFolderCase {
    const char* Name;
    std::optional<std::string> Xdg; // relative to the test's folder when not absolute
    std::string Expected;           // under the test's folder
};

// Without --db and --creatives the demo goes into the user's data folder, as
// the README's command runs it, and nothing is written beside the program.
TEST_F(ServerProgramTest, WithoutDbTheDemoLivesInTheUsersDataFolder) {
    const auto home = folder_.Path() / "home";
    const DataFolderCase cases[] = {
        {"XDG_DATA_HOME", (folder_.Path() / "xdg").string(), "xdg/survival-project-server"},
        {"no XDG_DATA_HOME", std::nullopt, "home/.local/share/survival-project-server"},
        {"a relative XDG_DATA_HOME is ignored", "relative-xdg", "home/.local/share/survival-project-server"},
    };
    const auto besideProgram = std::filesystem::path(PROJECT_SERVER_PROGRAM).parent_path() / "project-server.db";
    // With an error code, last_write_time returns a fixed minimum for a missing file instead of
    // throwing. Missing before and after therefore compares equal, while a file created or
    // rewritten in between differs.
    const auto stamp = [&] {
        std::error_code error;
        return std::filesystem::last_write_time(besideProgram, error);
    };
    const auto besideBefore = stamp();
    // HOME holds for all the cases, while XDG_DATA_HOME is set and restored within each turn of
    // the loop.
    ScopedVariable homeVariable("HOME", home.string());
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ScopedVariable xdg("XDG_DATA_HOME", c.Xdg);
        // Arguments() is not used here because it passes --db and --creatives, whose defaults are
        // under test.
        RunningServer server({"--demo", "--port", "0", "--ffmpeg", "no-such-ffmpeg-program"});
        ASSERT_GT(server.Port(), 0) << server.Printed();
        auto record = server.Client().Post("/pfk/fetchproject.php", ProjectFields());
        ASSERT_TRUE(record);
        EXPECT_FALSE(SharedUtils::HasError_PFK(record->body, false)) << record->body;
        EXPECT_EQ(server.Stop(), 0);
        const auto data = folder_.Path() / c.Expected;
        EXPECT_TRUE(std::filesystem::is_regular_file(data / "project-server.db")) << server.Printed();
        EXPECT_TRUE(std::filesystem::is_directory(data / "creatives" / "101")) << server.Printed();
        // The last two cases expect the same folder. Without this removal, files left by the
        // second would let the third pass even if its server wrote elsewhere.
        std::filesystem::remove_all(data);
    }
    EXPECT_EQ(stamp(), besideBefore) << besideProgram << " was written";
}

TEST_F(ServerProgramTest, ABusyPortIsReportedNotIgnored) {
    RunningServer first(Arguments(SqliteFile()));
    ASSERT_GT(first.Port(), 0) << first.Printed();
    // A separate database leaves the port as the only thing the two servers share, so the failure
    // can come only from there.
    auto arguments = Arguments((folder_.Path() / "other.db").string());
    // Index 5 is the "0" after "--port", counting from "--db" at 0.
    arguments[5] = std::to_string(first.Port());
    RunningServer second(arguments);
    EXPECT_EQ(second.Exit(), 1);
    EXPECT_NE(second.Printed().find("cannot listen"), std::string::npos) << second.Printed();
    // The first server must still be running and stop normally after the second one failed.
    EXPECT_EQ(first.Stop(), 0);
}

} // namespace
} // namespace project_server::test
