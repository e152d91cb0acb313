#pragma once
// The gameplay scene's level-script manager, as far as the level controller
// reaches it: the hunger boost paid for a watched rewarded video. Level
// scripting and spawning are not built yet; until they are, the boost is
// counted here rather than refilling the player's hunger.

#include "kit/Singleton.h"

namespace Tamberworks::Survival {

class TheGameManager : public Shared::Singleton<TheGameManager> {
public:
    static constexpr const char* TypeName = "TheGameManager";

    int EnergyBoosts = 0;
    void EnergyBoostAd() { ++EnergyBoosts; }
};

} // namespace Tamberworks::Survival
