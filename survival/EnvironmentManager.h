#pragma once
// Publishes the scene's wind and grass settings to every shader, every frame:
// the nine shared values the renderer's sway, flutter and grass fade read,
// then the wind debug view's keyword on or off. The grass's render distance is
// renderDistance times the graphics level's share of it (all of it on High).
// A field changed at run time
// shows in the next frame's picture.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Survival {

class EnvironmentManager : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "EnvironmentManager";

    float baseWindPower = 3.0f;
    float baseWindSpeed = 1.0f;
    float burstsPower = 0.5f;
    float burstsSpeed = 5.0f;
    float burstsScale = 10.0f;
    float microPower = 0.1f;
    float microSpeed = 1.0f;
    float microFrequency = 3.0f;
    float renderDistance = 30.0f;
    bool showWind = false;

    template <class V> void Fields(V& v) {
        v("baseWindPower", baseWindPower);
        v("baseWindSpeed", baseWindSpeed);
        v("burstsPower", burstsPower);
        v("burstsSpeed", burstsSpeed);
        v("burstsScale", burstsScale);
        v("microPower", microPower);
        v("microSpeed", microSpeed);
        v("microFrequency", microFrequency);
        v("renderDistance", renderDistance);
        v("showWind", showWind);
    }

    void OnFrame(double dt) override;

    // The keyword that turns the wind debug view on.
    static constexpr const char* WindDebugKeyword = "_WINDDEBUGVIEW_ON";
};

} // namespace Tamberworks::Survival
