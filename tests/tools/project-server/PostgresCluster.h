#pragma once
// A throw-away PostgreSQL server for the tests of one process: a new cluster
// in a temporary folder, reachable only through a Unix socket in that folder,
// stopped and removed on destruction. PostgreSQL's programs refuse to run as
// root (as CI runs), so for root they run as the unprivileged user "nobody"
// through runuser, in a folder that user owns.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace project_server::test {

class PostgresCluster {
public:
    // The process's cluster, started on first use; none when it cannot be
    // started, with the reason in `whyNot`.
    static PostgresCluster* Shared(std::string* whyNot);

    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A new empty database; its connection address as libpq reads it.
    std::string NewDatabase();
    std::string Address(const std::string& database) const;

private:
    PostgresCluster() = default;
    static std::unique_ptr<PostgresCluster> Start(std::string* whyNot);
    bool RunAsOwner(const std::vector<std::string>& arguments, std::string* output);

    std::filesystem::path folder_;
    std::filesystem::path binaries_;
    bool asNobody_ = false;
    bool running_ = false;
    int databases_ = 0;
};

} // namespace project_server::test
