// Timed waits. First, what a frame pays in the routine phase while many
// game-time waits are pending and none is due: the heap keeps this to one
// look at its top, so 1,000 and 10,000 pending should cost the same. Second,
// scheduling and firing one timed wait with 10,000 resident: the engine's
// timer heap against std::priority_queue holding the same entries in the
// same order.

#include "bench/BenchSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TimerQueue.h"

#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kResident = 10000;

class RoutineHost : public engine::Behaviour {};

engine::Routine WaitLong(double seconds, int64_t& fired) {
    co_await engine::WaitGameSeconds{seconds};
    ++fired;
}

void IdleRunDue(benchmark::State& state) {
    const auto pending = static_cast<int>(state.range(0));
    engine::Engine engine(ScratchOptions());
    engine::World& world = engine.GetWorld();
    int64_t fired = 0;
    // Due times far away and in shuffled order, so the heap is a real one.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> delay(1.0e6, 2.0e6);
    for (int i = 0; i < pending; ++i) {
        auto& host = world.CreateObject("Waiter" + std::to_string(i)).Add<RoutineHost>();
        host.StartRoutine(WaitLong(delay(random), fired));
    }
    if (!NoEngineErrors(state)) return;
    engine::Scheduler& scheduler = world.GetScheduler();
    if (scheduler.RunningCount() != static_cast<size_t>(pending)) {
        state.SkipWithError("waits were not registered");
        return;
    }
    // Game time stands still: nothing is near due, and whether the clock moved
    // does not change what an idle check costs.
    engine::Time& time = world.GetTime();
    time.BeginFrame(kFrameDelta);
    for (auto _ : state) {
        scheduler.RunDue();
        benchmark::ClobberMemory();
    }
    if (fired != 0 || scheduler.RunningCount() != static_cast<size_t>(pending)) {
        state.SkipWithError("a wait fired or was lost");
    }
}

// Due times for the push-one-pop-one loop, shared by both queues so they do
// identical work: entry i is due at i plus a random offset within the resident
// span, which keeps the heap's contents steady as the loop runs.
class DueTimes {
public:
    DueTimes() {
        std::mt19937_64 random(11);
        std::uniform_real_distribution<double> offset(0.0, kResident);
        for (double& value : offsets_)
            value = offset(random);
    }
    double Initial(size_t i) const { return offsets_[i & kMask]; }
    double At(uint64_t i) const { return static_cast<double>(i) + offsets_[i & kMask]; }

private:
    static constexpr size_t kSize = 1u << 14; // at least kResident
    static constexpr size_t kMask = kSize - 1;
    std::vector<double> offsets_ = std::vector<double>(kSize);
};

// The engine heap's order: earliest due first, then first scheduled.
struct FiresLater {
    bool operator()(const engine::TimerEntry& a, const engine::TimerEntry& b) const {
        return a.Due != b.Due ? a.Due > b.Due : a.Sequence > b.Sequence;
    }
};

void SetCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations());
}

void PriorityQueuePushPop(benchmark::State& state) {
    const DueTimes dues;
    std::priority_queue<engine::TimerEntry, std::vector<engine::TimerEntry>, FiresLater> queue;
    uint64_t sequence = 0;
    for (size_t i = 0; i < kResident; ++i)
        queue.push({dues.Initial(i), sequence++, static_cast<uint32_t>(i), 1});
    uint64_t step = 0;
    for (auto _ : state) {
        queue.push({dues.At(step), sequence++, static_cast<uint32_t>(step), 1});
        engine::TimerEntry entry = queue.top();
        queue.pop();
        benchmark::DoNotOptimize(entry);
        ++step;
    }
    if (queue.size() != kResident) state.SkipWithError("heap size drifted");
    SetCounters(state);
}

void TimerQueuePushPop(benchmark::State& state) {
    const DueTimes dues;
    engine::TimerQueue queue;
    for (size_t i = 0; i < kResident; ++i)
        queue.Push(dues.Initial(i), static_cast<uint32_t>(i), 1);
    uint64_t step = 0;
    for (auto _ : state) {
        queue.Push(dues.At(step), static_cast<uint32_t>(step), 1);
        engine::TimerEntry entry = queue.Pop();
        benchmark::DoNotOptimize(entry);
        ++step;
    }
    if (queue.Size() != kResident) state.SkipWithError("heap size drifted");
    SetCounters(state);
}

} // namespace

void RegisterTimedWaits() {
    benchmark::RegisterBenchmark("TimedWait/IdleRunDue", IdleRunDue)->Arg(1000)->Arg(10000);
    benchmark::RegisterBenchmark("TimedWait/PriorityQueuePushPop", PriorityQueuePushPop);
    benchmark::RegisterBenchmark("TimedWait/TimerQueuePushPop", TimerQueuePushPop);
    AddRatio({"idle_run_due_10000_vs_1000", "TimedWait/IdleRunDue/10000", "TimedWait/IdleRunDue/1000", 1.1});
    AddRatio({"timer_push_pop", "TimedWait/TimerQueuePushPop", "TimedWait/PriorityQueuePushPop", 1.2});
}

} // namespace bench
