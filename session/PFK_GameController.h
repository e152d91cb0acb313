#pragma once
// The level controller of the gameplay scene, as far as the game manager
// reaches it: the level status check after an objective or a loss, and the
// character switch. Level set-up, objectives, countdown, outcome and rewards
// are not built yet; until they are, these entry points do nothing, and the
// manager's own bookkeeping (objective count, run state) is what runs.

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace Tamberworks::Playframe::Controllers {

class PFK_GameController : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_GameController";

    // After an objective (reason 0) or a loss (the loss reason's index).
    virtual void CheckLevelStatus(int32_t reasonIndex);
    // Character `index` (from 1) becomes the active one; `active` says whether
    // the character active so far is deactivated.
    virtual void SwitchPlayer(int32_t index, bool active);
};

} // namespace Tamberworks::Playframe::Controllers
