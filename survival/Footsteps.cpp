#include "survival/Footsteps.h"

#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"

#include <glm/geometric.hpp>

#include <array>
#include <cstddef>

namespace Tamberworks::Survival {
namespace {

// A character moved further than this many strides in one frame was put there.
constexpr float PlacedStrides = 3.0f;
// After standing still the first footfall comes half a stride into the walk:
// a step sounds as soon as the player sets off.
constexpr float StartingShare = 0.5f;
// Footfalls vary a little in weight. A fixed pattern rather than the world's
// random numbers, which the level scripts' spawning draws on.
constexpr std::array<float, 5> Accents = {1.0f, 0.86f, 0.95f, 0.9f, 0.82f};

glm::vec3 Level(glm::vec3 position) {
    position.y = 0.0f; // climbing a slope is not walking further
    return position;
}

} // namespace

void Footsteps::OnStart() {
    last_ = Level(Owner().GetTransform().Position());
    travelled_ = Stride * StartingShare;
}

void Footsteps::OnFrame(double) {
    const glm::vec3 now = Level(Owner().GetTransform().Position());
    const float moved = glm::length(now - last_);
    last_ = now;
    const auto* body = Owner().Get<engine::FirstPersonBody>();
    if (Stride <= 0.0f || moved > Stride * PlacedStrides || (body && !body->IsOnGround())) return;
    if (moved <= 0.0f) {
        travelled_ = Stride * StartingShare;
        return;
    }
    travelled_ += moved;
    if (travelled_ < Stride) return;
    travelled_ -= Stride;
    engine::AudioSource* source = Source.Get();
    if (!source || !source->IsLive() || !Step) return;
    source->PlayOverlapping(Step, Volume * Accents[static_cast<size_t>(steps_) % Accents.size()]);
    ++steps_;
}

} // namespace Tamberworks::Survival
