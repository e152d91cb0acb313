/*
 * Runs one PostgreSQL server for the whole test process and hands out new databases on it. Shared
 * makes a single attempt through Start, which finds the programs, clears away servers left by dead
 * processes, makes a folder, and runs initdb and then pg_ctl. The folder name ties the parts
 * together: it carries the process id that StopLeftovers reads in a later run, and Address uses it
 * as the host. Start records each stage in the object as it is reached, so the destructor undoes
 * just that much when a later stage fails.
 */
#include "PostgresCluster.h"

#include "tools/project-server/ChildProcess.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace project_server::test {
namespace {

constexpr int kPort = 5432; // names the socket file only: nothing listens on TCP

// The environment variable wins and is taken as it is, without looking for initdb there. After it
// come the versioned folders, then whatever FindProgram finds. An empty path means that no
// binaries were found.
std::filesystem::path FindBinaries() {
    if (const char* forced = std::getenv("PROJECT_SERVER_TEST_PG_BIN")) return forced;
    std::vector<std::filesystem::path> found;
    std::error_code error;
    // With the error code passed, a missing folder gives an empty loop instead of an exception,
    // and the search moves on.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
    }
    if (!found.empty()) {
        // The newest version: numeric folder names, compared as numbers.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            // The entries end in "bin", so the version is the parent's name. Compared as text,
            // "9.6" would sort after "16"; atoi makes them 9 and 16.
            return std::atoi(a.parent_path().filename().c_str()) <
                   std::atoi(b.parent_path().filename().c_str());
        });
        return found.back();
    }
    if (auto initdb = FindProgram("initdb")) return initdb->parent_path();
    return {};
}

// Needed because the host in the address is a folder path, and a bare slash would end the host
// part: "/tmp" must become "%2Ftmp".
std::string PercentEncoded(const std::string& text) {
    std::string out;
    // Unsigned, because isalnum must not be given a negative value and the shift below must give
    // an index from 0 to 15. For "/" (0x2F) the digits are kHex[2] and kHex[15], giving "%2F".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out.push_back(static_cast<char>(c));
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A test process killed on its time limit cannot stop its server; the next
// one stops every server whose creating process is gone, so none lingers.
void StopLeftovers(const std::filesystem::path& binaries) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("project-server-pg-")) continue;
        // atoi stops at the dash after the number, so "project-server-pg-1234-Ab12Cd" gives 1234.
        const pid_t creator =
            static_cast<pid_t>(std::atoi(name.c_str() + std::string_view("project-server-pg-").size()));
        // Signal 0 only tests whether the process exists. An id of 0 must be skipped first, since
        // kill would take it as our own process group. A failure other than ESRCH, such as EPERM
        // for another user's process, means the creator may still be alive, so its folder is left
        // alone.
        if (creator <= 0 || ::kill(creator, 0) == 0 || errno != ESRCH) continue;
        std::vector<std::string> stop = {(binaries / "pg_ctl").string(),
                                         "-D",
                                         (entry.path() / "data").string(),
                                         "-m",
                                         "immediate",
                                         "-w",
                                         "stop"};
        // As in Start, a cluster made by root belongs to nobody, and pg_ctl refuses to run as
        // root.
        if (::geteuid() == 0) stop.insert(stop.begin(), {"runuser", "-u", "nobody", "--"});
        // The server keeps this file while it runs; without it there is nothing to stop and the
        // folder is simply removed.
        if (std::filesystem::exists(entry.path() / "data" / "postmaster.pid")) RunProgram(stop);
        std::filesystem::remove_all(entry.path(), error);
    }
}

} // namespace

PostgresCluster* PostgresCluster::Shared(std::string* whyNot) {
    static std::mutex mutex;
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string reason;
    static bool tried = false;
    std::lock_guard lock(mutex);
    if (!tried) {
        // Set before the attempt, so a failed start is not repeated for each test; later callers
        // get the stored reason at once. The static pointer keeps the server until the process
        // exits normally.
        tried = true;
        cluster = Start(&reason);
    }
    if (!cluster && whyNot) *whyNot = reason;
    return cluster.get();
}

std::unique_ptr<PostgresCluster> PostgresCluster::Start(std::string* whyNot) {
    // The constructor is private, so make_unique cannot be used. From here on an early return runs
    // the destructor, which cleans up whatever was reached.
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster());
    cluster->binaries_ = FindBinaries();
    if (cluster->binaries_.empty()) {
        *whyNot =
            "PostgreSQL's server programs (initdb, pg_ctl) are not installed: install the postgresql package";
        return nullptr;
    }
    StopLeftovers(cluster->binaries_);
    std::string pattern = (std::filesystem::temp_directory_path() /
                           ("project-server-pg-" + std::to_string(::getpid()) + "-XXXXXX"))
                              .string();
    // mkdtemp writes the chosen letters over the X's in place, so pattern holds the real folder
    // name afterwards.
    if (!::mkdtemp(pattern.data())) {
        *whyNot = "cannot make a temporary folder for PostgreSQL";
        return nullptr;
    }
    cluster->folder_ = pattern;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || !FindProgram("runuser")) {
            *whyNot =
                "running as root, and PostgreSQL refuses root: needs the user nobody and runuser to run it";
            return nullptr;
        }
        // mkdtemp gives access to the creating user alone, so without this change of owner nobody
        // could not even enter the folder.
        if (::chown(cluster->folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
            *whyNot = "cannot hand the temporary folder to the user nobody";
            return nullptr;
        }
        cluster->asNobody_ = true;
    }
    const auto data = cluster->folder_ / "data";
    std::string output;
    // The user "test" and the trust setting go with Address, which names that user and carries no
    // password.
    if (!cluster->RunAsOwner({(cluster->binaries_ / "initdb").string(), "-D", data.string(), "-U", "test",
                              "--auth=trust", "--no-sync", "-E", "UTF8", "--locale=C"},
                             &output)) {
        *whyNot = "initdb failed: " + output;
        return nullptr;
    }
    // pg_ctl hands -o to a shell; every part here is our own folder name
    // (letters and digits from mkdtemp) and fixed settings.
    const std::string settings =
        "-c listen_addresses='' -k " + cluster->folder_.string() + " -p " + std::to_string(kPort) +
        " -c fsync=off -c full_page_writes=off -c shared_buffers=16MB -c max_connections=60";
    // With -w, pg_ctl returns success only once the server is ready, waiting up to 60 seconds, so
    // NewDatabase can connect without retrying.
    if (!cluster->RunAsOwner({(cluster->binaries_ / "pg_ctl").string(), "-D", data.string(), "-l",
                              (cluster->folder_ / "server.log").string(), "-w", "-t", "60", "-o", settings,
                              "start"},
                             &output)) {
        *whyNot = "pg_ctl could not start the server: " + output;
        return nullptr;
    }
    cluster->running_ = true;
    return cluster;
}

bool PostgresCluster::RunAsOwner(const std::vector<std::string>& arguments, std::string* output) {
    std::vector<std::string> command;
    // The "--" ends runuser's own options, so that flags such as -D reach the program that
    // follows.
    if (asNobody_) command = {"runuser", "-u", "nobody", "--"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, output) == 0;
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        std::string output;
        // The server is stopped before its folder goes. An immediate stop skips the final
        // checkpoint, which is no loss as the data is deleted next.
        RunAsOwner({(binaries_ / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate",
                    "-w", "stop"},
                   &output);
    }
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
}

std::string PostgresCluster::Address(const std::string& database) const {
    return "postgresql://test@" + PercentEncoded(folder_.string()) + ":" + std::to_string(kPort) + "/" +
           database;
}

std::string PostgresCluster::NewDatabase() {
    std::string name = "test_"; // (a longer prefix: GCC 12 warns wrongly on "t" + ... at -O3)
    name += std::to_string(::getpid()) + "_" + std::to_string(++databases_);
    // CREATE DATABASE needs a connection to a database that exists already; initdb always makes
    // "postgres".
    PGconn* connection = PQconnectdb(Address("postgres").c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        // Copied first, because the text belongs to the connection and PQfinish frees it. The same
        // holds below for the result's message and PQclear.
        std::string message = PQerrorMessage(connection);
        PQfinish(connection);
        throw std::runtime_error("cannot reach the test PostgreSQL server: " + message);
    }
    PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
    const bool made = PQresultStatus(result) == PGRES_COMMAND_OK;
    std::string message = PQresultErrorMessage(result);
    PQclear(result);
    PQfinish(connection);
    if (!made) throw std::runtime_error("cannot create a test database: " + message);
    return Address(name);
}

} // namespace project_server::test
