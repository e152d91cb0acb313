#pragma once
// Shared pieces of the benchmark program: a quiet engine in a scratch folder,
// the table of ratios printed after the run, and the registration entry point
// of each benchmark file.

#include "engine/Engine.h"
// Benchmarks define their own behaviour types in place.
#include "engine/core/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

namespace bench {

constexpr double kFrameDelta = 1.0 / 60.0;

// Options for an engine with an empty assets folder and a scratch data folder
// under the system temporary directory, logging to the history only.
engine::EngineOptions ScratchOptions();

// Marks the benchmark as failed (and returns false) when the engine logged an
// error since the last call: a setup that quietly failed would time nothing.
bool NoEngineErrors(benchmark::State& state);

// One line of the summary: the median time of `Numerator` divided by that of
// `Denominator` (full benchmark names as printed in the table). A goal of 0
// marks a ratio reported for information only.
struct Ratio {
    std::string Name;
    std::string Numerator;
    std::string Denominator;
    double Goal = 0.0;
};

void AddRatio(Ratio ratio);
const std::vector<Ratio>& Ratios();

// One line of the summary for a cost with an absolute budget: the median time
// of `Benchmark` (its full name) against at most `MaxSeconds` per iteration.
struct Goal {
    std::string Name;
    std::string Benchmark;
    double MaxSeconds = 0.0;
};

void AddGoal(Goal goal);
const std::vector<Goal>& Goals();

void RegisterUpdateDispatch();
void RegisterRoutineResume();
void RegisterTimedWaits();
void RegisterPhysics();
void RegisterHandleResolve();
void RegisterHttpPoll();
void RegisterHttpFetch();
void RegisterVideo();
void RegisterGameplayFrame();

} // namespace bench
