#pragma once
// Sample scene behaviour: reports a numbered pulse every `Period` seconds of
// game time through a repeating call, and a greeting from a routine after
// `GreetingDelay` seconds. It shows the headless engine at work.

#include "engine/core/Behaviour.h"

#include <string>

namespace game {

class Beacon : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Beacon";

    std::string Message = "pulse";
    float Period = 1.0f;
    float GreetingDelay = 0.5f;
    int Pulses = 0;

    template <class V> void Fields(V& v) {
        v("Message", Message);
        v("Period", Period);
        v("GreetingDelay", GreetingDelay);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnTeardown() override;

private:
    void Pulse();
    engine::Routine Greet();
};

} // namespace game
