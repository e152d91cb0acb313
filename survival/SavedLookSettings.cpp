/*
 * Copies the saved look settings into the input component on the same object, leaving it untouched
 * when either is missing.
 */
#include "survival/SavedLookSettings.h"

#include "kit/SaveData.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/FirstPersonInput.h"

#include <algorithm>
#include <cmath>

namespace Tamberworks::Survival {

float SavedLookSettings::UsableSensitivity(float stored) {
    // Needed before the clamp, which would pass NaN through. Infinity also gives 1, while 0
    // becomes 0.1 and 9 becomes 5.
    if (!std::isfinite(stored)) return 1.0f;
    return std::clamp(stored, MinSensitivity, MaxSensitivity);
}

void SavedLookSettings::Apply() {
    const auto& saved = Playframe::SaveData::Instance;
    auto* input = Owner().Get<engine::FirstPersonInput>();
    if (!saved || !input) return;
    input->LookSensitivity = UsableSensitivity(saved->LookSensitivity);
    input->InvertLook = saved->InvertLook;
}

} // namespace Tamberworks::Survival
