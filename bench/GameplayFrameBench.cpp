// The survival behaviours that run every frame or physics step, in a whole
// headless frame: 200 interactables (100 traps counting down, each on its own
// label, 100 collectables), 100 spawn points under the level scripts, 50 trigger
// volumes (half one-shot detectors, half stay detectors looking at what is
// inside every step) with 10 bodies moving through them, and 20 countdown
// timers. The baseline is the same objects, colliders and bodies with the
// survival behaviours left off, so the ratio is what the gameplay adds.
// The traps and timers count from an hour (staggered, so their labels change
// second on different frames), and the run fails unless every one of them
// counted down by the frames it ran and its label shows its time.

#include "bench/BenchSupport.h"

#include "session/GameManager.h"
#include "survival/CollectableObject.h"
#include "survival/MinutesSeconds.h"
#include "survival/SurvivalTypes.h"
#include "survival/TheGameManager.h"
#include "survival/Timer.h"
#include "survival/Trap.h"
#include "survival/TriggerDetector.h"
#include "survival/TriggerStayDetector.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/TextLabel.h"

#include <cmath>
#include <string>
#include <vector>

namespace bench {
namespace {

namespace survival = Tamberworks::Survival;

constexpr int kInteractables = 200;
constexpr int kSpawnPoints = 100;
constexpr int kVolumes = 50;
constexpr int kMovers = 10;
constexpr int kTimers = 20;
// Long enough for any run's frames, short enough that a float counts 1/60 s
// steps with little rounding.
constexpr float kCountFrom = 3600.0f;

// The countdowns of the gameplay run, to check that they counted.
struct Countdowns {
    std::vector<survival::Trap*> Traps;
    std::vector<survival::Timer*> Timers;
};

engine::TextLabel& NewLabel(engine::World& world, const std::string& name) {
    return world.CreateObject(name).Add<engine::TextLabel>();
}

Countdowns Populate(engine::World& world, bool withGameplay) {
    Countdowns countdowns;
    engine::SceneObject& meat = world.CreateObject("Meat");
    survival::CollectableObject* catchOf = nullptr;
    if (withGameplay) {
        catchOf = &meat.Add<survival::CollectableObject>();
        catchOf->CollectableName = survival::CollectableType::Fish;
        catchOf->Value = 1;
    }
    for (int i = 0; i < kInteractables; ++i) {
        engine::SceneObject& object = world.CreateObject("Thing" + std::to_string(i));
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 20) * 3.0f, 1.0f, static_cast<float>(i / 20) * 3.0f});
        object.Add<engine::Collider>().SetBox({0.5f, 0.5f, 0.5f});
        engine::TextLabel* label = i % 2 == 0 ? &NewLabel(world, "TrapLabel" + std::to_string(i)) : nullptr;
        if (!withGameplay) continue;
        if (label) {
            auto& trap = object.Add<survival::Trap>();
            trap.timerText = label;
            trap.Meat = catchOf;
            countdowns.Traps.push_back(&trap); // set counting once started (OnStart stops it)
        } else {
            object.Add<survival::CollectableObject>().CollectableName = survival::CollectableType::Wood;
        }
    }
    survival::TheGameManager* scripts =
        withGameplay ? &world.CreateObjectWith<survival::TheGameManager>("Scripts") : nullptr;
    for (int i = 0; i < kSpawnPoints; ++i) {
        engine::SceneObject& point = world.CreateObject("Point" + std::to_string(i));
        point.GetTransform().SetPosition({static_cast<float>(i) * 1.5f, 0.0f, -10.0f});
        if (scripts) scripts->Positions.emplace_back(&point);
    }
    for (int i = 0; i < kVolumes; ++i) {
        engine::SceneObject& volume = world.CreateObject("Volume" + std::to_string(i));
        volume.GetTransform().SetPosition({static_cast<float>(i) * 4.0f, 1.0f, 20.0f});
        auto& collider = volume.Add<engine::Collider>();
        collider.SetBox({3.0f, 3.0f, 3.0f});
        collider.SetIsVolume(true);
        if (!withGameplay) continue;
        survival::TriggerDetector& detector =
            i % 2 ? volume.Add<survival::TriggerStayDetector>() : volume.Add<survival::TriggerDetector>();
        detector.TagToDetect = "Nobody"; // stays armed, so every step keeps looking
    }
    for (int i = 0; i < kMovers; ++i) {
        engine::SceneObject& mover = world.CreateObject("Mover" + std::to_string(i));
        mover.SetTag("Crate");
        mover.GetTransform().SetPosition({static_cast<float>(i) * 20.0f, 1.0f, 20.0f});
        mover.Add<engine::Collider>().SetBox({0.5f, 0.5f, 0.5f});
        auto& body = mover.Add<engine::RigidBody>();
        body.SetUsesGravity(false);
        body.SetVelocity({2.0f, 0.0f, 0.0f});
    }
    for (int i = 0; i < kTimers; ++i) {
        engine::SceneObject& object = world.CreateObject("Timer" + std::to_string(i));
        engine::TextLabel& label = NewLabel(world, "TimerLabel" + std::to_string(i));
        if (!withGameplay) continue;
        auto& timer = object.Add<survival::Timer>();
        timer.timerText = &label;
        timer.timeValue = kCountFrom + 0.37f * static_cast<float>(i);
        countdowns.Timers.push_back(&timer);
    }
    return countdowns;
}

// Counting, as after a take.
void StartTraps(const Countdowns& countdowns) {
    for (size_t i = 0; i < countdowns.Traps.size(); ++i) {
        countdowns.Traps[i]->StartTimer = true;
        countdowns.Traps[i]->timeValue = kCountFrom + 0.37f * static_cast<float>(i);
    }
}

// Whether a countdown started at `from` counted `frames` frames down and its label shows it.
bool Counted(float from, float now, const engine::TextLabel* label, int64_t frames) {
    const double expected = static_cast<double>(frames) * kFrameDelta;
    const double counted = static_cast<double>(from) - static_cast<double>(now);
    // Float steps of 1/60 s near an hour round by at most a few hundredths of a percent each.
    return now > 0.0f && std::abs(counted - expected) <= 0.01 * expected + 0.1 && label &&
           label->Value == survival::MinutesSeconds(now);
}

bool AllCounted(const Countdowns& countdowns, int64_t frames) {
    for (size_t i = 0; i < countdowns.Traps.size(); ++i) {
        const survival::Trap& trap = *countdowns.Traps[i];
        if (!trap.StartTimer ||
            !Counted(kCountFrom + 0.37f * static_cast<float>(i), trap.timeValue, trap.timerText.Get(), frames))
            return false;
    }
    for (size_t i = 0; i < countdowns.Timers.size(); ++i) {
        const survival::Timer& timer = *countdowns.Timers[i];
        // The timers counted the first frame too.
        if (!Counted(kCountFrom + 0.37f * static_cast<float>(i), timer.timeValue, timer.timerText.Get(),
                     frames + 1))
            return false;
    }
    return true;
}

void GameplayFrame(benchmark::State& state, bool withGameplay) {
    survival::RegisterSurvivalTypes();
    engine::Engine engine(ScratchOptions());
    engine::World& world = engine.GetWorld();
    // The session the level scripts read starts with the services that outlive
    // scenes; the scratch assets folder has no fader overlay, which it reports
    // once. That is not the gameplay's doing, so it is not held against the run.
    Tamberworks::Playframe::GameManager::Instance();
    engine::Log::ClearHistory();
    const Countdowns countdowns = Populate(world, withGameplay);
    engine::RunFrame(world, kFrameDelta); // every OnStart, out of the timing
    StartTraps(countdowns);
    if (!NoEngineErrors(state)) return;
    int64_t frames = 0;
    for (auto _ : state) {
        engine::RunFrame(world, kFrameDelta);
        benchmark::ClobberMemory();
        ++frames;
    }
    if (withGameplay && !AllCounted(countdowns, frames))
        state.SkipWithError("a trap or timer did not count down on its label");
    NoEngineErrors(state);
    Tamberworks::Playframe::GameManager::DestroyInstance();
}

} // namespace

void RegisterGameplayFrame() {
    benchmark::RegisterBenchmark("GameplayFrame/WithoutSurvival", GameplayFrame, false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("GameplayFrame/WithSurvival", GameplayFrame, true)
        ->Unit(benchmark::kMicrosecond);
    AddRatio({"gameplay_frame", "GameplayFrame/WithSurvival", "GameplayFrame/WithoutSurvival", 1.3});
    AddGoal({"gameplay_frame_time", "GameplayFrame/WithSurvival", 0.001});
}

} // namespace bench
