// Reading 10,000 behaviours through their Ref<> handles, against reading the
// same behaviours through raw pointers. A handle keeps its target's address
// and checks its slot's generation in the process-wide handle table before
// giving it out, so this shows what that check costs on top of the pointer
// chase every read pays anyway.

#include "bench/BenchSupport.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kHandles = 10000;

class Supply : public engine::Behaviour {
public:
    int64_t Amount = 0;
};

// The world's behaviours, each as a raw pointer and as a handle, in creation order.
struct Supplies {
    std::vector<Supply*> Pointers;
    std::vector<engine::Ref<Supply>> Handles;
    int64_t Expected = 0;

    explicit Supplies(engine::World& world) {
        Pointers.reserve(kHandles);
        Handles.reserve(kHandles);
        for (int i = 0; i < kHandles; ++i) {
            auto& supply = world.CreateObject("Crate" + std::to_string(i)).Add<Supply>();
            supply.Amount = i % 7;
            Expected += supply.Amount;
            Pointers.push_back(&supply);
            Handles.emplace_back(&supply);
        }
    }
};

void SetCounters(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kHandles);
    state.counters["per_read"] = benchmark::Counter(kHandles, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

// Runs `sum(supplies)` as the timed loop and fails the run unless every read reached its behaviour.
template <class Sum> void ReadAll(benchmark::State& state, Sum sum) {
    engine::Engine engine(ScratchOptions());
    const Supplies supplies(engine.GetWorld());
    if (!NoEngineErrors(state)) return;
    int64_t total = 0;
    for (auto _ : state) {
        total = sum(supplies);
        benchmark::DoNotOptimize(total);
    }
    if (total != supplies.Expected) state.SkipWithError("a read missed its behaviour");
    SetCounters(state);
}

void RawPointers(benchmark::State& state) {
    ReadAll(state, [](const Supplies& supplies) {
        int64_t total = 0;
        for (const Supply* supply : supplies.Pointers)
            total += supply->Amount;
        return total;
    });
}

void Handles(benchmark::State& state) {
    ReadAll(state, [](const Supplies& supplies) {
        int64_t total = 0;
        for (const engine::Ref<Supply>& handle : supplies.Handles) {
            if (const Supply* supply = handle.Get()) total += supply->Amount;
        }
        return total;
    });
}

} // namespace

void RegisterHandleResolve() {
    benchmark::RegisterBenchmark("Handles/RawPointers", RawPointers)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Handles/Resolve", Handles)->Unit(benchmark::kMicrosecond);
    AddRatio({"handle_resolve", "Handles/Resolve", "Handles/RawPointers", 1.5});
}

} // namespace bench
