#pragma once
// SIGINT (Ctrl-C) and SIGTERM end the game the way its own Quit does: the
// frame in progress finishes, the quit request ends the run loop, and the
// engine shuts down normally, so the log is closed and no save is cut short.
// The handler only records the signal (all a handler may safely do); the
// watcher below reads it once per frame and asks the engine to quit.
//
// Both signals are caught even when the parent ignored them (a script that
// starts the game in the background): a script that sends one means it.

#include "engine/core/FrameSystem.h"

namespace engine {
class Engine;
class World;
} // namespace engine

namespace game {

// Installs the handlers; main calls it once, before any library (SDL) can
// install its own.
void CatchStopSignals();

// The stop signal received so far (SIGINT or SIGTERM), or 0.
int ReceivedStopSignal();

// Requests the engine's quit in the input phase of the first frame after a
// stop signal, with a log line naming it. Registered with the engine's world
// for as long as it exists.
class StopSignalWatch : public engine::FrameSystem {
public:
    explicit StopSignalWatch(engine::Engine& engine);
    ~StopSignalWatch() override;
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;

    void OnInput(engine::World& world) override;

private:
    engine::World& world_;
    bool reported_ = false;
};

} // namespace game
