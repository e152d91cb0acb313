#pragma once
// Puts the look settings the player saved (sensitivity, invert) into the
// character's FirstPersonInput, so drag-to-look follows the settings panel as
// soon as it is saved. The stored sensitivity is outside the save's digest,
// so a value edited by hand is held to MinSensitivity..MaxSensitivity (and a
// value that is no number reads as 1).

#include "engine/core/Behaviour.h"

namespace Tamberworks::Survival {

class SavedLookSettings : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "SavedLookSettings";

    static constexpr float MinSensitivity = 0.1f;
    static constexpr float MaxSensitivity = 5.0f;

    // From the character's first frame on (a start hook runs before any
    // update), then every frame, so a save made mid-level holds at once.
    void OnStart() override { Apply(); }
    void OnActivated() override { Apply(); }
    void OnFrame(double) override { Apply(); }

    static float UsableSensitivity(float stored);

private:
    void Apply();
};

} // namespace Tamberworks::Survival
