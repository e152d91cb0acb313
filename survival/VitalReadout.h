#pragma once
// The number beside a vitals bar: the played character's hunger or warmth as
// a whole number, so the player need not judge how full a bar is. Only the
// played character is active, so the first live player is the one shown.

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <string>

namespace Tamberworks::Survival {

class ThePlayer;

enum class VitalKind : int32_t { Hunger = 0, Warmth = 1 };

class VitalReadout : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "VitalReadout";

    VitalKind Vital = VitalKind::Hunger;
    engine::Ref<engine::TextLabel> Number;

    template <class V> void Fields(V& v) {
        v("Vital", Vital);
        v("Number", Number);
    }

    // After routines: the vitals fall in routines, so the number moves on the frame they do.
    void OnAfterFrame(double dt) override;

    // What the label shows for this player: the vital, never below 0.
    std::string Shown(const ThePlayer& player) const;
};

} // namespace Tamberworks::Survival

ENGINE_ENUM_NAMES(Tamberworks::Survival::VitalKind, ENGINE_ENUM_VALUE(Hunger), ENGINE_ENUM_VALUE(Warmth))
