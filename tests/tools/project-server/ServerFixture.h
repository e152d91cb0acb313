#pragma once
// A project server on a free loopback port, over a SQLite store in a
// temporary folder, with one project ready to ask: project 1 on Google and
// UDP, signed with kSignature. Faults wait on a clock the test releases.

#include "HeldFaultClock.h"
#include "TempFolder.h"

#include "tools/project-server/OpenStore.h"
#include "tools/project-server/ProjectServer.h"
#include "tools/project-server/SignatureDigest.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace project_server::test {

inline const std::string kSignature = "test-signature-0123456789-abcdefghijklmn"; // 40 characters
inline const std::string kAdminToken = "test-admin-token";

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = OpenStore((folder_.Path() / "projects.db").string(), 8);
        creatives_ = std::make_unique<CreativeFolder>(folder_.Path() / "creatives");
        if (CreatesTestProject())
            store_->CreateProject(1, "Survival", SignatureDigest(kSignature),
                                  {Platforms::Google, Platforms::UDP});
        StartServer(Options());
    }
    void TearDown() override {
        clock_.ReleaseAll();
        server_.reset();
    }

    virtual bool CreatesTestProject() const { return true; }
    virtual ServerOptions Options() {
        ServerOptions options;
        options.Port = 0;
        options.AdminToken = kAdminToken;
        options.Tuning.Threads = 8;
        return options;
    }
    void StartServer(ServerOptions options) {
        server_.reset();
        server_ =
            std::make_unique<ProjectServer>(*store_, *creatives_, faults_, clock_, std::move(options), log_);
        server_->Start();
    }

    httplib::Client Client() {
        httplib::Client client("127.0.0.1", server_->Port());
        client.set_read_timeout(60, 0); // a bound for a broken test, never reached by a passing one
        return client;
    }
    // A form post as the game sends it (urlencoded, fields in order).
    httplib::Result Post(const std::string& path, const httplib::Params& fields) {
        return Client().Post(path, fields);
    }
    // The body of a reply that must have arrived with status 200.
    std::string Body(const std::string& path, const httplib::Params& fields) {
        auto result = Post(path, fields);
        if (!result) {
            ADD_FAILURE() << path << ": no reply (" << httplib::to_string(result.error()) << ")";
            return {};
        }
        EXPECT_EQ(result->status, 200) << path << ": " << result->body;
        return result->body;
    }
    static httplib::Params ProjectFields(const std::string& platform = "Google",
                                         const std::string& signature = kSignature) {
        return {{"ProjectId", "1"}, {"Signature", signature}, {"Version", "0.1.0"}, {"Platform", platform}};
    }

    TempFolder folder_;
    std::unique_ptr<ProjectStore> store_;
    std::unique_ptr<CreativeFolder> creatives_;
    FaultTable faults_;
    HeldFaultClock clock_;
    std::ostringstream log_;
    std::unique_ptr<ProjectServer> server_;
};

} // namespace project_server::test
