#pragma once
// The storm cut-scene of level 3: five seconds of game time after it starts,
// the level's objective is reported and the story moves on to the next level.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Survival {

class StormScene : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "StormScene";

    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    engine::Routine NextLevel();
};

} // namespace Tamberworks::Survival
