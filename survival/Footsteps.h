#pragma once
// Footfalls for a walking character: one step sound each time the character
// has covered a stride on the ground, none while it stands, and none in the
// air. Distance is read from where the physics step put the character, so a
// walk by the stick, the keys or a script sounds the same; a jump of more
// than a few strides in one frame is a placement (a spawn, a restart), not a
// walk, and makes no sound.
//
// Each step plays over the last on the character's own source, a little
// louder or softer in turn so a walk does not sound like a machine.

#include "engine/core/Behaviour.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

#include <glm/vec3.hpp>

#include <memory>

namespace Tamberworks::Survival {

class Footsteps : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Footsteps";

    engine::Ref<engine::AudioSource> Source;
    std::shared_ptr<const engine::AudioClip> Step;
    float Stride = 1.6f; // metres between footfalls at a walk
    float Volume = 0.6f; // of each footfall, before the random variation

    template <class V> void Fields(V& v) {
        v("Source", Source);
        v("Step", Step);
        v("Stride", Stride);
        v("Volume", Volume);
    }

    void OnStart() override;
    void OnFrame(double dt) override;

    // Footfalls played since the scene started: what a scenario can check.
    int StepsTaken() const { return steps_; }

private:
    glm::vec3 last_{0.0f};
    float travelled_ = 0.0f;
    int steps_ = 0;
};

} // namespace Tamberworks::Survival
