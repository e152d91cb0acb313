/*
 * Turns the current objective's marker into a needle offset and a distance label. On a frame,
 * OnFrame takes the eye from the player's camera and the marker from TargetPosition, and needs
 * both before it shows the strip. BearingDegrees then gives the signed angle that places the
 * needle. Heights are ignored throughout, so a marker up a hill reads the same as one on level
 * ground.
 */
#include "survival/ObjectiveCompass.h"

#include "survival/ThePlayer.h"

#include "session/GameManager.h"
#include "session/PFK_GameController.h"

#include "engine/core/World.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Tamberworks::Survival {

float ObjectiveCompass::BearingDegrees(const glm::vec3& from, const glm::vec3& forward,
                                       const glm::vec3& target) {
    const glm::vec2 ahead(forward.x, forward.z);
    const glm::vec2 toward(target.x - from.x, target.z - from.z);
    // Looking straight up or down, or standing right under or over the target, leaves no direction
    // to measure, so it counts as straight ahead.
    if (glm::length(ahead) < 1e-6f || glm::length(toward) < 1e-6f) return 0.0f;
    // Right of +z is +x: the ground-plane right of (x, z) is (z, -x).
    const glm::vec2 right(ahead.y, -ahead.x);
    // Both dot products scale alike with the vector lengths, so nothing needs normalizing. Facing
    // +z with the target at (1, 1) from the eye, both are 1 and the result is 45.
    return glm::degrees(std::atan2(glm::dot(toward, right), glm::dot(toward, ahead)));
}

std::optional<glm::vec3> ObjectiveCompass::TargetPosition() const {
    auto* controller = GetWorld().FindFirst<Playframe::Controllers::PFK_GameController>();
    if (!controller || controller->HasLevelEnded()) return std::nullopt;
    const Playframe::Controllers::LevelData* level = controller->PlayedLevel();
    if (!level) return std::nullopt;
    // The count of completed objectives doubles as the index of the current one; once all are done
    // it equals the size and the check below yields no target.
    const int32_t current = controller->CompletedObjectives;
    if (current < 0 || current >= static_cast<int32_t>(level->Objectives.size())) return std::nullopt;
    const engine::SceneObject* marker = level->Objectives[static_cast<size_t>(current)].ObjectiveMarker.Get();
    if (!marker) return std::nullopt;
    return marker->GetTransform().Position();
}

void ObjectiveCompass::OnFrame(double) {
    // Only the played character is active.
    const ThePlayer* player = GetWorld().FindFirst<ThePlayer>();
    const engine::SceneObject* eye = player ? player->MyMainCam.Get() : nullptr;
    const std::optional<glm::vec3> target = TargetPosition();
    HasTarget = eye && target;
    if (auto* strip = Strip.Get(); strip && strip->IsSwitchedOn() != HasTarget)
        strip->SetSwitchedOn(HasTarget);
    if (!HasTarget) {
        Angle = 0.0f;
        return;
    }
    const engine::Transform& view = eye->GetTransform();
    const glm::vec3 from = view.Position();
    Angle = BearingDegrees(from, view.Forward(), *target);
    // With a HalfWidth of 160, 45 degrees puts the needle at 80, and 135 degrees is held at 160.
    if (auto* needle = Needle.Get())
        needle->PivotOffset.x = std::clamp(Angle / 90.0f, -1.0f, 1.0f) * HalfWidth;
    if (auto* distance = Distance.Get()) {
        const float metres = glm::length(glm::vec2(target->x - from.x, target->z - from.z));
        distance->Value = fmt::format("{:.0f} m", metres);
    }
}

} // namespace Tamberworks::Survival
