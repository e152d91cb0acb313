#pragma once
// Connects the game to the social service (world.GetServices().Social()):
// initialises it when its object is created, reports the app's activation,
// and slows the game to a ten-thousandth of its speed while the service's own
// screens cover it.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Relay {

class Relay_Facebook : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Relay_Facebook";

    void OnCreate() override;
    void InitCallback();
    void OnHideGame(bool isGameShown);
};

} // namespace Tamberworks::Relay
