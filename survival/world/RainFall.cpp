#include "survival/world/RainFall.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Primitives.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace Tamberworks::World {
namespace {

// One streak: a box 1.5 cm thick and 60 cm long, the blur of a falling drop.
std::shared_ptr<const engine::Mesh> StreakMesh() {
    static const std::shared_ptr<const engine::Mesh> shared = [] {
        engine::Mesh mesh = engine::MakeBox();
        for (glm::vec3& p : mesh.Positions) p *= glm::vec3(0.015f, 0.6f, 0.015f);
        return engine::ShareGeneratedMesh(std::move(mesh));
    }();
    return shared;
}

} // namespace

void RainFall::OnStart() {
    auto* drawer = Owner().Get<engine::InstancedMeshDrawer>();
    if (!drawer) {
        engine::Log::Error(fmt::format("RainFall on '{}' needs an InstancedMeshDrawer to draw its streaks", Owner().Path()));
        return;
    }
    drawer->Generated = StreakMesh();
    std::mt19937 random(static_cast<uint32_t>(Seed));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    drops_.clear();
    drops_.reserve(static_cast<size_t>(std::max(Count, 0)));
    for (int32_t i = 0; i < Count; ++i) {
        // Uniform over the disc: the square root keeps the middle from crowding.
        const float r = Radius * std::sqrt(unit(random));
        const float a = 6.2831853f * unit(random);
        drops_.push_back({r * std::cos(a), r * std::sin(a), unit(random)});
    }
    Place();
}

void RainFall::OnFrame(double dt) {
    time_ += dt;
    Place();
}

void RainFall::Place() {
    auto* drawer = Owner().Get<engine::InstancedMeshDrawer>();
    if (!drawer || Height <= 0.0f) return;
    if (const engine::Camera* camera = engine::FindRenderingCamera(GetWorld())) {
        const glm::vec3 eye = camera->Owner().GetTransform().Position();
        // The column's foot sits a little below the eye so the ground is wet up close.
        Owner().GetTransform().SetPosition(eye - glm::vec3(0.0f, 2.0f, 0.0f));
    }
    const float fallen = static_cast<float>(std::fmod(time_ * Speed, static_cast<double>(Height)));
    std::vector<engine::MeshInstance> instances;
    instances.reserve(drops_.size());
    for (const Drop& drop : drops_) {
        float y = Height * (1.0f - drop.Phase) - fallen;
        if (y < 0.0f) y += Height;
        instances.push_back({{drop.X, y, drop.Z}, 0.0f, 1.0f});
    }
    drawer->SetInstances(std::move(instances));
}

} // namespace Tamberworks::World
