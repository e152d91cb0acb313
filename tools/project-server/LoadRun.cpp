#include "tools/project-server/LoadRun.h"

#include "tools/project-server/HeldConnections.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

namespace project_server {

LoadResult RunLoad(const LoadPlan& plan) {
    using Clock = std::chrono::steady_clock;
    struct Tally {
        std::vector<uint32_t> Micros;
        int64_t Wrong = 0, Lost = 0;
    };
    std::vector<Tally> tallies(static_cast<size_t>(plan.Clients));
    std::atomic<bool> measuring{false}, stopping{false};
    std::barrier ready(plan.Clients + 1);
    std::unique_ptr<HeldConnections> held;
    if (plan.IdleConnections + plan.SlowConnections > 0)
        held = std::make_unique<HeldConnections>(
            HoldPlan{.Port = plan.Port, .Idle = plan.IdleConnections, .Slow = plan.SlowConnections});

    std::vector<std::thread> clients;
    for (int c = 0; c < plan.Clients; ++c) {
        clients.emplace_back([&, c] {
            Tally& tally = tallies[static_cast<size_t>(c)];
            tally.Micros.reserve(1 << 14);
            httplib::Client client("127.0.0.1", plan.Port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true); // as the game's HTTP client sends

            client.set_connection_timeout(10, 0);
            client.set_read_timeout(30, 0);
            client.set_write_timeout(30, 0);
            ready.arrive_and_wait();
            for (int64_t sent = 0;
                 !stopping.load(std::memory_order_relaxed) && sent < plan.MaxRequestsPerClient; ++sent) {
                const bool counted = measuring.load(std::memory_order_relaxed);
                const auto start = Clock::now();
                auto result = client.Post(plan.Path, plan.Body, "application/x-www-form-urlencoded");
                const auto micros =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
                // Errors count whenever they happen, warm-up included: none is allowed.
                if (!result) {
                    ++tally.Lost;
                } else if (result->status != 200 || !plan.IsRightReply(result->body)) {
                    ++tally.Wrong;
                } else if (counted && !stopping.load(std::memory_order_relaxed)) {
                    tally.Micros.push_back(
                        static_cast<uint32_t>(std::min<int64_t>(micros.count(), UINT32_MAX)));
                }
            }
        });
    }
    ready.arrive_and_wait();
    std::this_thread::sleep_for(plan.Warmup);
    const auto measureStart = Clock::now();
    measuring = true;
    std::this_thread::sleep_for(plan.Measure);
    stopping = true;
    const auto measureEnd = Clock::now();
    for (auto& client : clients)
        client.join();

    LoadResult result;
    if (held) {
        result.HeldReopened = held->Reopened();
        result.HeldRefused = held->Refused();
    }
    held.reset();
    result.Seconds = std::chrono::duration<double>(measureEnd - measureStart).count();
    std::vector<uint32_t> all;
    for (const auto& tally : tallies) {
        all.insert(all.end(), tally.Micros.begin(), tally.Micros.end());
        result.WrongReplies += tally.Wrong;
        result.LostConnections += tally.Lost;
    }
    result.Requests = static_cast<int64_t>(all.size());
    if (!all.empty()) {
        auto at = [&all](double fraction) {
            const size_t index =
                std::min(all.size() - 1, static_cast<size_t>(fraction * static_cast<double>(all.size())));
            std::nth_element(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(index), all.end());
            return all[index] / 1000.0;
        };
        result.P50Ms = at(0.50);
        result.P99Ms = at(0.99);
        result.MaxMs = *std::max_element(all.begin(), all.end()) / 1000.0;
    }
    return result;
}

} // namespace project_server
