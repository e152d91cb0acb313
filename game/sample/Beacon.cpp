/*
 * Logs numbered pulses from a repeating call and one greeting from a coroutine, both started in
 * OnStart, then the pulse total at teardown.
 */
#include "game/sample/Beacon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace game {

// These names must match the strings OnStart passes, or the calls would not find their methods.
void Beacon::Methods(engine::MethodTable& m) {
    m.Add("Pulse", &Beacon::Pulse);
    m.Add("Greet", &Beacon::Greet);
}

void Beacon::OnStart() {
    engine::Log::Info(fmt::format("Beacon '{}' started", Owner().Name()));
    CallEvery("Pulse", Period, Period);
    StartRoutine("Greet");
}

void Beacon::Pulse() {
    ++Pulses;
    engine::Log::Info(fmt::format("Beacon '{}': {} {} at {:.2f} s", Owner().Name(), Message, Pulses,
                                  GetWorld().GetTime().GameTime()));
}

engine::Routine Beacon::Greet() {
    // Suspends only this routine; pulses carry on meanwhile.
    co_await engine::WaitGameSeconds{GreetingDelay};
    engine::Log::Info(fmt::format("Beacon '{}': hello from a routine", Owner().Name()));
}

void Beacon::OnTeardown() {
    engine::Log::Info(fmt::format("Beacon '{}' stopped after {} pulses", Owner().Name(), Pulses));
}

} // namespace game
