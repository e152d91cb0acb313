#pragma once
// Keeps a piece of scenery moving on its own: water turning slowly, smoke
// rising and swelling, flames flickering, a plane crossing the sky. Every
// motion starts from where the object was placed and repeats, so nothing
// drifts away over a long session:
//   Spin      degrees per second about the world's up axis
//   Rise      metres per second upwards, back to the start after LoopHeight
//             metres; Grow widens the object by that share per metre risen
//   Velocity  metres per second along a line, back to the start after
//             LoopLength metres (0: never back)
//   Flicker   the object's size swings by this share, FlickerSpeed radians
//             per second; Phase shifts the rise and the flicker so copies
//             side by side do not move as one
// RealTime: move on real time rather than game time, for what must keep
// moving while a panel slows the game down (a celebration on a result panel).

#include "engine/core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Tamberworks::World {

class IdleMotion : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "IdleMotion";

    float Spin = 0.0f;
    float Rise = 0.0f;
    float LoopHeight = 0.0f;
    float Grow = 0.0f;
    glm::vec3 Velocity{0.0f};
    float LoopLength = 0.0f;
    float Flicker = 0.0f;
    float FlickerSpeed = 6.0f;
    float Phase = 0.0f;
    bool RealTime = false;

    template <class V> void Fields(V& v) {
        v("Spin", Spin);
        v("Rise", Rise);
        v("LoopHeight", LoopHeight);
        v("Grow", Grow);
        v("Velocity", Velocity);
        v("LoopLength", LoopLength);
        v("Flicker", Flicker);
        v("FlickerSpeed", FlickerSpeed);
        v("Phase", Phase);
        v("RealTime", RealTime);
    }

    void OnStart() override;
    void OnFrame(double dt) override;

private:
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    double time_ = 0.0;
};

} // namespace Tamberworks::World
