// project-server-load: how the project server (SQLite store, the project
// record) stands against a server of the same HTTP library answering a
// constant text, measured in one run with the same clients and the same
// server tuning; then the project server again while idle and slow clients
// hold connections beside them (HeldConnections.h), to show that the others
// are still answered at once. Prints requests per second, their ratio and
// latencies; exits 1 on any wrong reply, lost connection, a ratio under the
// goal, or the others' p99 over its goal beside the held connections.
// Everything stays on loopback, and every run is bounded in time.

#include "tools/project-server/FrontedServer.h"
#include "tools/project-server/LoadRun.h"
#include "tools/project-server/OpenStore.h"
#include "tools/project-server/ProjectServer.h"
#include "tools/project-server/ReplyText.h"
#include "tools/project-server/SignatureDigest.h"

#include <CLI/CLI.hpp>
#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace project_server;

constexpr double kGoal = 0.5;
constexpr double kHeldP99GoalMs = 50;

void Print(const char* name, const LoadResult& result) {
    std::printf("%-28s %10.0f req/s   p50 %7.2f ms   p99 %7.2f ms   max %8.2f ms   wrong %lld   lost %lld\n",
                name, result.RequestsPerSecond(), result.P50Ms, result.P99Ms, result.MaxMs,
                static_cast<long long>(result.WrongReplies), static_cast<long long>(result.LostConnections));
    // Flushed so that each line shows while the next run is still going, even into a pipe.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"project-server-load: the project server against a constant-text server, in one run"};
    int clients = 200, rounds = 2, idle = 1000, slow = 300;
    double seconds = 5, warmup = 1;
    HttpTuning tuning;
    app.add_option("--clients", clients, "Concurrent clients, each on its own connection")
        ->check(CLI::Range(1, 2000))
        ->capture_default_str();
    app.add_option("--seconds", seconds, "Measured seconds per server and round")
        ->check(CLI::Range(0.5, 120.0))
        ->capture_default_str();
    app.add_option("--warmup", warmup, "Unmeasured seconds first")
        ->check(CLI::Range(0.0, 30.0))
        ->capture_default_str();
    app.add_option("--rounds", rounds, "Rounds, each measuring both servers in turn")
        ->check(CLI::Range(1, 10))
        ->capture_default_str();
    app.add_option("--idle", idle, "Connections held idle beside the clients in the last run of a round")
        ->check(CLI::Range(0, 5000))
        ->capture_default_str();
    app.add_option("--slow", slow, "Connections held sending a byte every 2 s, in the same run")
        ->check(CLI::Range(0, 5000))
        ->capture_default_str();
    app.add_option("--threads", tuning.Threads, "Request threads of both servers")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    // Clients, held connections and both servers' ends share this process's descriptors.
    if (rlimit files{}; ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }

    const auto folder =
        std::filesystem::temp_directory_path() / ("project-server-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string signature = "load-test-signature-0123456789-abcdefgh";
    int status = 0;
    {
        auto store = OpenStore((folder / "projects.db").string(), tuning.Threads);
        store->CreateProject(1, "Survival", SignatureDigest(signature), {Platforms::Google});
        const ProjectFlags flags{
            .TestAds = true, .ShowCrossPromo = true, .EnableLog = true, .CampaignOverride = 3};
        store->SetFlags(1, Platforms::Google, flags);
        const std::string expected = ProjectRecordText(flags);

        CreativeFolder creatives(folder / "creatives");
        FaultTable faults;
        RealFaultClock clock;
        ServerOptions options;
        options.Port = 0;
        options.Tuning = tuning;
        options.LogRequests = false;
        ProjectServer server(*store, creatives, faults, clock, options, std::cerr);
        const int serverPort = server.Start();

        // The baseline: the same library and tuning, no parsing, no store.
        FrontedServer constant(tuning.Front());
        constant.Post("/pfk/fetchproject.php",
                      [&expected](const httplib::Request&, httplib::Response& response) {
                          response.set_content(expected, "application/json");
                      });
        const int constantPort = BindTuned(constant, "127.0.0.1", 0, tuning);
        std::thread constantThread([&constant] { constant.listen_after_bind(); });
        while (!constant.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));

        LoadPlan plan;
        plan.Path = "/pfk/fetchproject.php";
        plan.Body = "ProjectId=1&Signature=" + signature + "&Version=0.1.0&Platform=Google";
        plan.Clients = clients;
        plan.Warmup = std::chrono::milliseconds(static_cast<int64_t>(warmup * 1000));
        plan.Measure = std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
        plan.IsRightReply = [&expected](const std::string& body) { return body == expected; };

        std::printf("project-server-load: %d clients, %zu request threads per server, %d x %.1f s measured\n",
                    clients, tuning.Threads, rounds, seconds);
        LoadResult constantTotal, serverTotal;
        double constantP99 = 0, serverP99 = 0, heldP99 = 0;
        int64_t heldFailures = 0;
        const bool holding = idle + slow > 0;
        for (int round = 1; round <= rounds; ++round) {
            plan.Port = constantPort;
            const auto baseline = RunLoad(plan);
            Print(("constant text, round " + std::to_string(round)).c_str(), baseline);
            plan.Port = serverPort;
            const auto measured = RunLoad(plan);
            Print(("project record, round " + std::to_string(round)).c_str(), measured);
            for (auto [total, one, p99] : {std::tuple{&constantTotal, &baseline, &constantP99},
                                           std::tuple{&serverTotal, &measured, &serverP99}}) {
                total->Requests += one->Requests;
                total->Seconds += one->Seconds;
                total->WrongReplies += one->WrongReplies;
                total->LostConnections += one->LostConnections;
                *p99 = std::max(*p99, one->P99Ms);
            }
            if (!holding) continue;
            LoadPlan beside = plan;
            beside.IdleConnections = idle;
            beside.SlowConnections = slow;
            const auto withHeld = RunLoad(beside);
            Print(("beside " + std::to_string(idle) + " idle + " + std::to_string(slow) + " slow, " +
                   std::to_string(round))
                      .c_str(),
                  withHeld);
            std::printf("  held connections closed by the server and opened again: %lld; refused: %lld\n",
                        static_cast<long long>(withHeld.HeldReopened),
                        static_cast<long long>(withHeld.HeldRefused));
            heldP99 = std::max(heldP99, withHeld.P99Ms);
            heldFailures += withHeld.WrongReplies + withHeld.LostConnections;
        }
        constant.stop();
        constantThread.join();
        constant.StopFront();
        server.Stop();

        const double ratio =
            serverTotal.RequestsPerSecond() / std::max(1.0, constantTotal.RequestsPerSecond());
        const bool clean = serverTotal.WrongReplies + serverTotal.LostConnections +
                               constantTotal.WrongReplies + constantTotal.LostConnections ==
                           0;
        std::printf(
            "ratio (project record / constant text): %.2fx (goal >= %.1fx: %s); p99 %.2f ms against %.2f ms "
            "(worst round); %s\n",
            ratio, kGoal, ratio >= kGoal ? "met" : "NOT met", serverP99, constantP99,
            clean ? "no wrong reply, no lost connection" : "WRONG REPLIES OR LOST CONNECTIONS");
        if (!clean || ratio < kGoal) status = 1;
        if (holding) {
            const bool met = heldP99 < kHeldP99GoalMs && heldFailures == 0;
            std::printf("slow clients: the others' p99 %.2f ms beside %d idle and %d slow connections (goal < %.0f "
                        "ms: %s)%s\n",
                        heldP99, idle, slow, kHeldP99GoalMs, met ? "met" : "NOT met",
                        heldFailures == 0 ? "" : "; WRONG REPLIES OR LOST CONNECTIONS");
            if (!met) status = 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
