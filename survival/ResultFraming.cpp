/*
 * Reacts once to the first result panel that comes up: it hides the controls, picks the most open
 * view and turns the player's body to it. OnFrame polls the panels until Frame sets framed_, which
 * ends the polling for good. For the game-complete panel, Frame also starts the celebration, and
 * later OnFrame calls count real time until the menu button shows.
 */
#include "survival/ResultFraming.h"

#include "engine/core/World.h"
#include "engine/physics/FirstPersonBody.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/RayQuery.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace Tamberworks::Survival {
namespace {

constexpr int Headings = 24;

bool IsUp(const engine::Ref<engine::SceneObject>& panel) {
    const engine::SceneObject* object = panel.Get();
    return object && object->IsActive();
}

glm::vec3 Heading(float yawDegrees) {
    const float yaw = glm::radians(yawDegrees);
    return {std::sin(yaw), 0.0f, std::cos(yaw)};
}

engine::FirstPersonBody* PlayedBody(engine::World& world) {
    // Only the played character is active.
    return world.FindFirst<engine::FirstPersonBody>();
}

} // namespace

void ResultFraming::OnStart() {
    engine::SetSwitchedOnIfPresent(Celebration, false);
    engine::SetSwitchedOnIfPresent(Flare, false);
}

void ResultFraming::OnFrame(double) {
    // Stands before the framed_ return because framed_ is already true by the time a celebration
    // runs.
    if (celebrating_) {
        celebrated_ += GetWorld().GetTime().RealDelta();
        if (celebrated_ >= CelebrateSeconds) engine::SetSwitchedOnIfPresent(MenuButton, true);
    }
    if (framed_) return;
    bool up = false;
    for (const auto& panel : ResultPanels) up = up || IsUp(panel);
    const bool complete = IsUp(GameCompletePanel);
    if (!up && !complete) return;
    Frame(complete);
}

void ResultFraming::Frame(bool celebrate) {
    // Set first and whether or not a body is found, so the framing happens a single time.
    framed_ = true;
    engine::SetSwitchedOnIfPresent(Controls, false);
    engine::World& world = GetWorld();
    engine::FirstPersonBody* body = PlayedBody(world);
    if (body) {
        const engine::SceneObject* head = body->Head.Get();
        const glm::vec3 eye = head ? head->GetTransform().Position() : body->GetTransform().Position();
        // The heading with the longest free sight line; ties keep the one
        // nearest the way the player faced, or, celebrating, nearest the
        // flare, within a turn that keeps the flare in view.
        float around = body->Yaw;
        float widest = 180.0f;
        if (const engine::SceneObject* flare = Flare.Get(); celebrate && flare) {
            const glm::vec3 to = flare->GetTransform().Position() - eye;
            // A flare within 0.1 of the eye on the ground plane gives no usable direction, so the
            // player's own heading and the full circle stay in use.
            if (to.x * to.x + to.z * to.z > 0.01f) {
                around = glm::degrees(std::atan2(to.x, to.z));
                widest = FlareTurnDegrees;
            }
        }
        float bestYaw = around;
        float bestReach = -1.0f;
        for (int i = 0; i < Headings; ++i) {
            // Steps fan out from the middle in 15-degree turns: i = 0, 1, 2, 3 gives 0, 15, -15,
            // 30, up to 180 at i = 23. Near headings come first, which is what lets a tie keep the
            // smaller turn.
            const float step = 360.0f / Headings * static_cast<float>((i + 1) / 2) * (i % 2 ? 1.0f : -1.0f);
            // With a widest of 45, seven headings remain: 0 and 15, 30 and 45 to either side.
            if (std::abs(step) > widest) continue;
            const float yaw = around + step;
            engine::RayQuery ray;
            ray.Origin = eye;
            ray.Direction = Heading(yaw);
            ray.MaxDistance = SightDistance;
            engine::RayHit hit;
            const float reach = engine::CastRay(world, ray, hit) ? hit.Distance : SightDistance;
            // The margin stops tiny differences in distance from winning over a nearer heading.
            // Starting at -1, bestReach lets the first ray win even at distance 0.
            if (reach > bestReach + 0.01f) {
                bestReach = reach;
                bestYaw = yaw;
            }
        }
        const float pitch = -(celebrate ? CelebrateUpDegrees : LookUpDegrees);
        body->SetMove({0.0f, 0.0f});
        // Look is given differences, not angles: from yaw 30 to a best of 75 it gets 45, and from
        // pitch 10 to -8 it gets 18.
        body->Look({bestYaw - body->Yaw, body->Pitch - pitch});
        if (celebrate) {
            if (engine::SceneObject* party = Celebration.Get()) {
                // The celebration is laid out facing +z from its origin: put
                // it where the player now looks.
                engine::Transform& transform = party->GetTransform();
                transform.SetPosition(glm::vec3(eye.x, 0.0f, eye.z));
                // Reads Yaw after Look has turned the body, so this must stay below that call.
                transform.SetRotation(glm::angleAxis(glm::radians(body->Yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
            }
        }
    }
    if (celebrate) {
        celebrating_ = true;
        celebrated_ = 0.0;
        engine::SetSwitchedOnIfPresent(Celebration, true);
        engine::SetSwitchedOnIfPresent(Flare, true);
        // Hides the button until OnFrame has counted the wait, or shows it at once when there is
        // no wait.
        engine::SetSwitchedOnIfPresent(MenuButton, CelebrateSeconds <= 0.0f);
    }
}

} // namespace Tamberworks::Survival
