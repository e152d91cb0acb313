#pragma once
// A desktop testing shortcut: F1 reloads the first scene of the build (build
// index 0), from wherever the player is.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Survival {

class BuildManager : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "BuildManager";

    void OnFrame(double dt) override;
};

} // namespace Tamberworks::Survival
