// One frame's update dispatch over 10,000 behaviours of three types, against
// the same objects called through a plain vector of base pointers. The engine
// keeps a per-hook list so a frame costs one virtual call per behaviour; this
// shows how much its bookkeeping (skipping holes left by removals, re-reading
// the list after each call) adds on top. The whole-frame variant adds every
// other phase of an otherwise idle frame.

#include "bench/BenchSupport.h"

#include "WorldInternals.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kBehaviours = 10000;

// Three unrelated types, interleaved, so the call site sees several targets
// as a game frame does. Each OnFrame touches its own object's memory.
class Walker : public engine::Behaviour {
public:
    void OnFrame(double /*dt*/) override { ++Steps; }
    int64_t Steps = 0;
};

class Forager : public engine::Behaviour {
public:
    void OnFrame(double /*dt*/) override { Food += 3; }
    int64_t Food = 0;
};

class Shivering : public engine::Behaviour {
public:
    void OnFrame(double /*dt*/) override { Chill -= 1; }
    int64_t Chill = 0;
};

// The world's objects and, in creation order (the update order), their behaviours.
struct Population {
    std::vector<engine::Behaviour*> Behaviours;
    std::vector<Walker*> Walkers;
    std::vector<Forager*> Foragers;
    std::vector<Shivering*> Shiverers;

    explicit Population(engine::World& world) {
        Behaviours.reserve(kBehaviours);
        for (int i = 0; i < kBehaviours; ++i) {
            engine::SceneObject& object = world.CreateObject("Actor" + std::to_string(i));
            switch (i % 3) {
            case 0:
                Behaviours.push_back(Walkers.emplace_back(&object.Add<Walker>()));
                break;
            case 1:
                Behaviours.push_back(Foragers.emplace_back(&object.Add<Forager>()));
                break;
            default:
                Behaviours.push_back(Shiverers.emplace_back(&object.Add<Shivering>()));
                break;
            }
        }
        engine::WorldInternals::LifecycleOf(world).RunStarts(); // only started behaviours join the frame list
    }

    // How many OnFrame calls the behaviours have seen in total.
    int64_t Calls() const {
        int64_t calls = 0;
        for (const Walker* w : Walkers)
            calls += w->Steps;
        for (const Forager* f : Foragers)
            calls += f->Food / 3;
        for (const Shivering* s : Shiverers)
            calls -= s->Chill;
        return calls;
    }
};

// Fails the run unless every frame reached every behaviour exactly once.
void CheckCalls(benchmark::State& state, const Population& population, int64_t before, int64_t frames) {
    if (population.Calls() - before != frames * kBehaviours)
        state.SkipWithError("not every behaviour was updated");
}

void SetCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kBehaviours);
    state.counters["per_call"] = benchmark::Counter(
        kBehaviours, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void VirtualCallLoop(benchmark::State& state) {
    engine::Engine engine(ScratchOptions());
    Population population(engine.GetWorld());
    if (!NoEngineErrors(state)) return;
    const std::vector<engine::Behaviour*>& behaviours = population.Behaviours;
    const int64_t before = population.Calls();
    for (auto _ : state) {
        for (engine::Behaviour* behaviour : behaviours)
            behaviour->OnFrame(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    CheckCalls(state, population, before, state.iterations());
    SetCounters(state);
}

// Steps the engine's update over the population with `step(world)`: the
// update pass alone, or a whole frame.
template <class Step> void EngineFrameHooks(benchmark::State& state, Step step) {
    engine::Engine engine(ScratchOptions());
    engine::World& world = engine.GetWorld();
    Population population(world);
    if (!NoEngineErrors(state)) return;
    const int64_t before = population.Calls();
    for (auto _ : state) {
        step(world);
        benchmark::ClobberMemory();
    }
    CheckCalls(state, population, before, state.iterations());
    SetCounters(state);
    NoEngineErrors(state);
}

void WorldDispatch(benchmark::State& state) {
    EngineFrameHooks(state, [](engine::World& world) {
        engine::WorldInternals::LifecycleOf(world).RunFrameHooks(kFrameDelta);
    });
}

void WholeFrame(benchmark::State& state) {
    EngineFrameHooks(state, [](engine::World& world) { engine::RunFrame(world, kFrameDelta); });
}

} // namespace

void RegisterUpdateDispatch() {
    benchmark::RegisterBenchmark("FrameHooks/VirtualCallLoop", VirtualCallLoop)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FrameHooks/WorldDispatch", WorldDispatch)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("FrameHooks/RunFrame", WholeFrame)->Unit(benchmark::kMicrosecond);
    AddRatio({"frame_hook_dispatch", "FrameHooks/WorldDispatch", "FrameHooks/VirtualCallLoop", 1.5});
    AddRatio({"whole_frame", "FrameHooks/RunFrame", "FrameHooks/VirtualCallLoop", 0.0});
}

} // namespace bench
