#pragma once
// A level's own starting vitals: placed on a level's object, it sets the
// played character's hunger and warmth (and their bars) once the level's
// character is chosen, so a level can make the cold bite without changing
// how fast the vitals fall. A value below 0 keeps the character's own.

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace Tamberworks::Survival {

class LevelVitals : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "LevelVitals";

    int32_t StartHunger = -1;
    int32_t StartWarmth = -1;

    template <class V> void Fields(V& v) {
        v("StartHunger", StartHunger);
        v("StartWarmth", StartWarmth);
    }

    // On the first frame: every start hook has run by then, the level
    // controller's choice of character among them.
    void OnFrame(double dt) override;

private:
    bool applied_ = false;
};

} // namespace Tamberworks::Survival
