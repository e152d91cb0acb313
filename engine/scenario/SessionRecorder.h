#pragma once
// Writes a session's input as a scenario script: every event pushed to the
// engine's input, in order, with `wait N frames` between the frames they
// arrived in, the screen size first and the frames after the last event at
// the end. Replaying the script headless pushes the same events before the
// same frames, so a session whose behaviour depends on input and frame count
// ends in the same state.
//
// Limits: waits are counted in frames, and a headless replay runs every frame
// at the simulated clock's fixed delta; a window session whose frames were
// longer or shorter replays time-dependent motion with that difference.

#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
struct InputEvent;
} // namespace engine

namespace engine::scenario {

class SessionRecorder {
public:
    // Starts listening to the engine's input (keeping any listener already there).
    explicit SessionRecorder(Engine& engine);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // The script so far, ending with a wait for the frames since the last event.
    std::string ScriptText() const;
    // Writes ScriptText() to the file (replacing it whole), or says why it cannot.
    Status Save(const std::filesystem::path& file) const;

private:
    void Record(const InputEvent& event);
    std::string WaitLine(int64_t frames) const;

    Engine& engine_;
    std::function<void(const InputEvent&)> previous_;
    std::vector<std::string> lines_;
    int64_t startFrame_ = 0;
    int64_t lastFrame_ = 0;
};

} // namespace engine::scenario
