#pragma once
// A heading strip at the top of the HUD whose needle points toward the
// current objective's marker from anywhere in the level: in the middle when
// the marker is straight ahead, toward an end as it lies to that side, and
// held at that end while it is behind (turn that way). The distance shows
// beside it. The target is the marker the level data gives the current
// objective; an objective without one (a tutorial step, the survival round)
// hides the strip.

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

#include <glm/vec3.hpp>

#include <optional>

namespace Tamberworks::Survival {

class ObjectiveCompass : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ObjectiveCompass";

    engine::Ref<engine::SceneObject> Strip; // shown while there is a target
    engine::Ref<engine::UiRect> Needle;
    engine::Ref<engine::TextLabel> Distance;
    // The needle's offset from the strip's middle at 90 degrees and beyond.
    float HalfWidth = 160.0f;
    // Where the target lies, degrees from the view's heading, positive to the
    // right, -180 to 180; 0 without a target.
    float Angle = 0.0f;
    bool HasTarget = false;

    template <class V> void Fields(V& v) {
        v("Strip", Strip);
        v("Needle", Needle);
        v("Distance", Distance);
        v("HalfWidth", HalfWidth);
        v("Angle", Angle);
        v("HasTarget", HasTarget);
    }

    void OnFrame(double dt) override;

    // Degrees from the heading `forward` to `target` seen from `from`, on the
    // ground plane, positive to the right of `forward` (+x is right of +z).
    static float BearingDegrees(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& target);

private:
    std::optional<glm::vec3> TargetPosition() const;
};

} // namespace Tamberworks::Survival
