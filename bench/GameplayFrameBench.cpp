// The survival behaviours that run every frame or physics step, in a whole
// headless frame: 200 interactables (100 traps counting down their labels,
// 100 collectables), 100 spawn points under the level scripts, 50 trigger
// volumes (half one-shot detectors, half stay detectors looking at what is
// inside every step) with 10 bodies moving through them, and 20 countdown
// timers. The baseline is the same objects, colliders and bodies with the
// survival behaviours left off, so the ratio is what the gameplay adds.

#include "bench/BenchSupport.h"

#include "session/GameManager.h"
#include "survival/CollectableObject.h"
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

#include <string>

namespace bench {
namespace {

namespace survival = Tamberworks::Survival;

constexpr int kInteractables = 200;
constexpr int kSpawnPoints = 100;
constexpr int kVolumes = 50;
constexpr int kMovers = 10;
constexpr int kTimers = 20;

void Populate(engine::World& world, bool withGameplay) {
    engine::SceneObject& label = world.CreateObject("Label");
    auto& text = label.Add<engine::TextLabel>();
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
        if (!withGameplay) continue;
        if (i % 2 == 0) {
            auto& trap = object.Add<survival::Trap>();
            trap.timerText = &text;
            trap.Meat = catchOf;
            // Counting, as after a take: the label updates every frame.
            trap.StartTimer = true;
            trap.timeValue = 1e9f;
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
    for (int i = 0; i < kTimers && withGameplay; ++i) {
        auto& timer = world.CreateObjectWith<survival::Timer>("Timer" + std::to_string(i));
        timer.timerText = &text;
        timer.timeValue = 1e9f;
    }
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
    Populate(world, withGameplay);
    engine::RunFrame(world, kFrameDelta); // every OnStart, out of the timing
    if (!NoEngineErrors(state)) return;
    for (auto _ : state) {
        engine::RunFrame(world, kFrameDelta);
        benchmark::ClobberMemory();
    }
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
