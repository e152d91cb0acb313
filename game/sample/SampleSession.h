#pragma once
// Sample scene behaviour: joins the game session the way every scene
// controller does (subscribe to the manager's initialisation, initialise,
// unsubscribe in the handler) and reports the loaded progress.

#include "engine/core/Behaviour.h"

namespace game {

class SampleSession : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "SampleSession";
    void OnCreate() override;

private:
    void OnGameInitialized();
};

} // namespace game
