// Resuming 10,000 routines that each wait one frame, against 10,000 resumes of
// a bare coroutine type that suspends forever. The routine phase of a frame
// pays this for every running routine, so its per-resume overhead (the
// generation check, the routine's step in its promise, keeping the wait's
// entry) is what this shows.

#include "bench/BenchSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CoroutineSupport.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace bench {
namespace {

constexpr int kRoutines = 10000;

// A behaviour that only hosts a routine (no hooks of its own).
class RoutineHost : public engine::Behaviour {};

engine::Routine CountEveryFrame(int64_t& resumes) {
    for (;;) {
        ++resumes;
        co_await engine::NextFrame{};
    }
}

// The least a coroutine can be: suspended at start and at every await,
// resumed by whoever holds the handle.
class BareTask {
public:
    struct promise_type {
        BareTask get_return_object() {
            return BareTask(engine::coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        engine::coro::suspend_always initial_suspend() noexcept { return {}; }
        engine::coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    BareTask(BareTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    BareTask& operator=(BareTask&&) = delete;
    ~BareTask() {
        if (handle_) handle_.destroy();
    }
    engine::coro::coroutine_handle<> Handle() const { return handle_; }

private:
    explicit BareTask(engine::coro::coroutine_handle<promise_type> handle) : handle_(handle) {}
    engine::coro::coroutine_handle<promise_type> handle_;
};

BareTask CountForever(int64_t& resumes) {
    for (;;) {
        ++resumes;
        co_await engine::coro::suspend_always{};
    }
}

void SetCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["per_resume"] = benchmark::Counter(
        kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BareCoroutineResumes(benchmark::State& state) {
    int64_t resumes = 0;
    std::vector<BareTask> tasks;
    std::vector<engine::coro::coroutine_handle<>> handles;
    tasks.reserve(kRoutines);
    handles.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
        handles.push_back(tasks.emplace_back(CountForever(resumes)).Handle());
        handles.back().resume(); // up to the first suspension, as a started routine is
    }
    const int64_t before = resumes;
    for (auto _ : state) {
        for (engine::coro::coroutine_handle<> handle : handles)
            handle.resume();
        benchmark::ClobberMemory();
    }
    if (resumes - before != state.iterations() * kRoutines)
        state.SkipWithError("not every coroutine was resumed");
    SetCounters(state);
}

// How the routines' coroutine frames sit in memory. Started as each host is
// created (as a behaviour starting its routine in OnStart would), every frame
// lies among its object's allocations; started after all hosts exist, the
// frames are allocated back to back, as the bare coroutines' are.
enum class Layout { AmongObjects, BackToBack };

void SchedulerResumes(benchmark::State& state, Layout layout) {
    engine::Engine engine(ScratchOptions());
    engine::World& world = engine.GetWorld();
    int64_t resumes = 0;
    std::vector<RoutineHost*> hosts;
    hosts.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i) {
        auto& host = world.CreateObject("Host" + std::to_string(i)).Add<RoutineHost>();
        if (layout == Layout::AmongObjects) host.StartRoutine(CountEveryFrame(resumes));
        hosts.push_back(&host);
    }
    if (layout == Layout::BackToBack) {
        for (RoutineHost* host : hosts)
            host->StartRoutine(CountEveryFrame(resumes));
    }
    if (!NoEngineErrors(state)) return;
    if (world.GetScheduler().RunningCount() != kRoutines) {
        state.SkipWithError("routines did not start");
        return;
    }
    engine::Time& time = world.GetTime();
    engine::Scheduler& scheduler = world.GetScheduler();
    const int64_t before = resumes;
    for (auto _ : state) {
        time.BeginFrame(kFrameDelta); // a one-frame wait is due only once the frame count moves on
        scheduler.RunDue();
        benchmark::ClobberMemory();
    }
    if (resumes - before != state.iterations() * kRoutines)
        state.SkipWithError("not every routine was resumed");
    SetCounters(state);
}

} // namespace

void RegisterRoutineResume() {
    benchmark::RegisterBenchmark("Routine/BareCoroutineResumes", BareCoroutineResumes)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Routine/SchedulerRunDue", [](benchmark::State& state) {
        SchedulerResumes(state, Layout::AmongObjects);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Routine/SchedulerRunDue/FramesBackToBack", [](benchmark::State& state) {
        SchedulerResumes(state, Layout::BackToBack);
    })->Unit(benchmark::kMicrosecond);
    AddRatio({"routine_resume", "Routine/SchedulerRunDue", "Routine/BareCoroutineResumes", 2.0});
    AddRatio({"routine_resume_frames_back_to_back", "Routine/SchedulerRunDue/FramesBackToBack",
              "Routine/BareCoroutineResumes", 0.0});
}

} // namespace bench
