// Physics costs against Bullet used directly on the very same world. Ray
// queries: the engine's CastRay (layer mask, hit record with handles) against
// btCollisionWorld::rayTest with Bullet's closest-hit callback, over one set
// of rays in a world of 1,000 or 10,000 fixed boxes. A fixed step: the
// engine's (placements in, Bullet's step, placements out, volume pairs)
// against Bullet's stepSimulation alone, with 1,000 trigger volumes and 10
// bodies moving through them.

#include "bench/BenchSupport.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/private/PhysicsWorldState.h"
#include "engine/physics/RigidBody.h"

#include <random>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kRays = 1024;
constexpr float kRayLength = 60.0f;
constexpr double kStep = 0.02;

// Boxes of assorted sizes scattered over a 200 m square, a few metres high.
void ScatterBoxes(engine::World& world, int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-100.0f, 100.0f);
    std::uniform_real_distribution<float> height(0.0f, 6.0f);
    std::uniform_real_distribution<float> size(0.5f, 3.0f);
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& object = world.CreateObject("Box" + std::to_string(i));
        object.SetLayer(i % 4);
        object.GetTransform().SetPosition({across(random), height(random), across(random)});
        object.Add<engine::Collider>().SetBox({size(random), size(random), size(random)});
    }
}

std::vector<engine::RayQuery> Rays() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-100.0f, 100.0f);
    std::uniform_real_distribution<float> height(0.5f, 5.0f);
    std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
    std::vector<engine::RayQuery> rays(kRays);
    for (auto& ray : rays) {
        ray.Origin = {across(random), height(random), across(random)};
        ray.Direction = {turn(random), 0.2f * turn(random), turn(random)};
        ray.MaxDistance = kRayLength;
        ray.Mask = engine::AllLayers;
    }
    return rays;
}

void EngineRays(benchmark::State& state) {
    engine::Engine engine(ScratchOptions());
    ScatterBoxes(engine.GetWorld(), static_cast<int>(state.range(0)));
    if (!NoEngineErrors(state)) return;
    const auto rays = Rays();
    engine::PhysicsSystem& physics = engine.Physics();
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        engine::RayHit hit;
        hits += physics.CastRay(rays[next], hit) ? 1 : 0;
        next = (next + 1) % rays.size();
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BulletRays(benchmark::State& state) {
    engine::Engine engine(ScratchOptions());
    ScatterBoxes(engine.GetWorld(), static_cast<int>(state.range(0)));
    if (!NoEngineErrors(state)) return;
    const auto rays = Rays();
    btDiscreteDynamicsWorld& world = engine.Physics().State().World;
    // The same segments: normalised direction times the reach.
    std::vector<std::pair<btVector3, btVector3>> segments;
    for (const auto& ray : rays) {
        const glm::vec3 to = ray.Origin + glm::normalize(ray.Direction) * ray.MaxDistance;
        segments.emplace_back(btVector3(ray.Origin.x, ray.Origin.y, ray.Origin.z),
                              btVector3(to.x, to.y, to.z));
    }
    size_t next = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        const auto& [from, to] = segments[next];
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        world.rayTest(from, to, callback);
        hits += callback.hasHit() ? 1 : 0;
        next = (next + 1) % segments.size();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// 1,000 volumes on a 10 m grid; 10 balls without gravity crossing it along
// its rows at 2.5 m/s, entering and leaving volumes as they go.
void VolumeField(engine::World& world) {
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject& object = world.CreateObject("Volume" + std::to_string(i));
        object.GetTransform().SetPosition(
            {-50.0f + 10.0f * static_cast<float>(i % 10), 0.0f, -50.0f + 10.0f * static_cast<float>(i / 10)});
        auto& volume = object.Add<engine::Collider>();
        volume.SetBox({4, 4, 4});
        volume.SetIsVolume(true);
    }
    for (int i = 0; i < 10; ++i) {
        engine::SceneObject& object = world.CreateObject("Ball" + std::to_string(i));
        object.GetTransform().SetPosition({-52.0f, 0.0f, -50.0f + 100.0f * static_cast<float>(i) / 10.0f});
        object.Add<engine::Collider>().SetSphere(0.5f);
        auto& body = object.Add<engine::RigidBody>();
        body.SetUsesGravity(false);
        body.SetVelocity({2.5f, 0.0f, 0.0f});
    }
}

// A fixed count keeps the balls inside the field for the whole run (40 s of steps).
constexpr int64_t kSteps = 2000;

void EngineStep(benchmark::State& state) {
    engine::Engine engine(ScratchOptions());
    VolumeField(engine.GetWorld());
    if (!NoEngineErrors(state)) return;
    engine::PhysicsSystem& physics = engine.Physics();
    for (auto _ : state)
        physics.Step(kStep);
    const float travelled = engine.GetWorld().Find("Ball0")->GetTransform().Position().x + 52.0f;
    if (travelled < 2.5f * 0.02f * static_cast<float>(state.iterations()) * 0.99f)
        state.SkipWithError("the balls did not move as expected");
}

void BulletStep(benchmark::State& state) {
    engine::Engine engine(ScratchOptions());
    VolumeField(engine.GetWorld());
    if (!NoEngineErrors(state)) return;
    btDiscreteDynamicsWorld& world = engine.Physics().State().World;
    for (auto _ : state)
        world.stepSimulation(static_cast<btScalar>(kStep), 0);
}

} // namespace

void RegisterPhysics() {
    for (int bodies : {1000, 10000}) {
        const std::string count = std::to_string(bodies);
        benchmark::RegisterBenchmark(("Physics/EngineRay/" + count).c_str(), EngineRays)
            ->Arg(bodies)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(("Physics/BulletRayTest/" + count).c_str(), BulletRays)
            ->Arg(bodies)
            ->Repetitions(5);
        AddRatio({"ray_query_" + count, "Physics/EngineRay/" + count + "/" + count + "/repeats:5",
                  "Physics/BulletRayTest/" + count + "/" + count + "/repeats:5", 1.1});
    }
    benchmark::RegisterBenchmark("Physics/EngineStep", EngineStep)
        ->Iterations(kSteps)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Physics/BulletStep", BulletStep)
        ->Iterations(kSteps)
        ->Repetitions(5)
        ->Unit(benchmark::kMicrosecond);
    AddRatio({"fixed_step_1000_volumes", "Physics/EngineStep/iterations:2000/repeats:5",
              "Physics/BulletStep/iterations:2000/repeats:5", 1.2});
}

} // namespace bench
