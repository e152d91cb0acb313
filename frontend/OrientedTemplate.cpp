/*
 * Picks one of two templates by the project's orientation when the object is created and spawns it
 * into the world.
 */
#include "frontend/OrientedTemplate.h"

#include "kit/PFKSettings.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe {

void OrientedTemplate::OnCreate() {
    // Any orientation other than Portrait selects the Landscape template; there is no fallback
    // from one template to the other.
    const bool portrait = PFKSettings::Instance().ProjectOrientation == Shared::Orientation::Portrait;
    const auto& chosen = portrait ? Portrait : Landscape;
    if (!chosen) {
        engine::Log::Error("OrientedTemplate '" + Owner().Name() + "': no " +
                           (portrait ? "Portrait" : "Landscape") + " template to place");
        return;
    }
    GetWorld().Spawn(*chosen);
}

} // namespace Tamberworks::Playframe
