/*
 * Carries a stop signal from an asynchronous handler into the frame loop through one atomic flag.
 * The handler stores the signal number, and the watch, registered with the world, polls it in the
 * input phase and requests the quit.
 */
#include "game/StopSignals.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>

namespace game {

namespace {

// Lock-free, so the handler's store is async-signal-safe.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

// A later signal overwrites an earlier one: SIGINT then SIGTERM before the next poll is logged as
// SIGTERM. Relaxed order suffices because the flag publishes no other data.
extern "C" void RecordStopSignal(int signal) {
    stopSignal.store(signal, std::memory_order_relaxed);
}

const char* SignalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "a signal";
}

} // namespace

void CatchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = RecordStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted waits (a socket poll, the frame pacer's sleep) resume; the
    // next frame reads the flag.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int ReceivedStopSignal() {
    return stopSignal.load(std::memory_order_relaxed);
}

StopSignalWatch::StopSignalWatch(engine::Engine& engine) : world_(engine.GetWorld()) {
    world_.AddSystem(*this);
}

StopSignalWatch::~StopSignalWatch() {
    world_.RemoveSystem(*this);
}

// The flag is never cleared, so the quit is requested again on each later call, while reported_
// keeps the log line to one.
void StopSignalWatch::OnInput(engine::World& world) {
    const int signal = ReceivedStopSignal();
    if (signal == 0) return;
    if (!reported_) {
        reported_ = true;
        engine::Log::Info(
            fmt::format("Stopping: {} received; the game quits as if the player had", SignalName(signal)));
    }
    world.GetServices().RequestQuit();
}

} // namespace game
