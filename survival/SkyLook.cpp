/*
 * Copies six sky settings onto an Environment and compares the same six. A field added to the
 * struct belongs in both functions, or the comparison would overlook it.
 */
#include "survival/SkyLook.h"

namespace Tamberworks::Survival {

void SkyLook::ApplyTo(engine::Environment& environment) const {
    environment.Sky = Sky;
    environment.SkyColor = SkyColor;
    environment.SkyTopColor = SkyTopColor;
    environment.SkyHorizonColor = SkyHorizonColor;
    environment.GroundColor = GroundColor;
    environment.SkyTexture = SkyTexture;
}

// Colours must match exactly, with no tolerance for a blend between two skies.
bool SkyLook::IsShownBy(const engine::Environment& environment) const {
    return environment.Sky == Sky && environment.SkyColor == SkyColor &&
           environment.SkyTopColor == SkyTopColor && environment.SkyHorizonColor == SkyHorizonColor &&
           environment.GroundColor == GroundColor && environment.SkyTexture == SkyTexture;
}

} // namespace Tamberworks::Survival
