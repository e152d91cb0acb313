/*
 * Writes the wind and grass fields to the renderer's shared values under fixed names, which have
 * to match those the shaders read. Values are sent unconditionally, with no record kept of what
 * was sent before.
 */
#include "survival/EnvironmentManager.h"

#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace Tamberworks::Survival {

void EnvironmentManager::OnFrame(double) {
    engine::Graphics& graphics = GetWorld().GetGraphics();
    graphics.SetSharedFloat("WindPower", baseWindPower);
    graphics.SetSharedFloat("WindSpeed", baseWindSpeed);
    graphics.SetSharedFloat("WindBurstsPower", burstsPower);
    graphics.SetSharedFloat("WindBurstsSpeed", burstsSpeed);
    graphics.SetSharedFloat("WindBurstsScale", burstsScale);
    graphics.SetSharedFloat("MicroPower", microPower);
    graphics.SetSharedFloat("MicroSpeed", microSpeed);
    graphics.SetSharedFloat("MicroFrequency", microFrequency);
    // Lower graphics levels pull the grass's edge in (QualityProfile::DetailDistance).
    graphics.SetSharedFloat("GrassRenderDist", renderDistance * graphics.Profile().DetailDistance);
    // Both branches are needed: the flag is shared graphics state, so clearing showWind must
    // actively turn it off.
    if (showWind)
        graphics.TurnOnFlag(WindDebugKeyword);
    else
        graphics.TurnOffFlag(WindDebugKeyword);
}

} // namespace Tamberworks::Survival
