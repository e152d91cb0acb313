#pragma once
// Evaluates the checks of `expect` and `wait until` against the running game,
// and says what was found either way, so a failure can name the value.
//
// A check that cannot be evaluated at all (no object at the path, no such
// component, field or file member) is an error rather than "does not hold":
// `expect not ...` must not pass on a misspelt path.

#include "engine/core/Log.h"
#include "engine/scenario/Script.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioSource;
class World;
} // namespace engine

namespace engine::scenario {

struct CheckResult {
    enum class State { Holds, Fails, Error };
    State Outcome = State::Fails;
    std::string Found; // what the game showed, for the failure message
};

// The volume (0..1) at which an audio output plays a source's clip, read back
// from the output (0 while its channel is paused); none when it plays no such
// voice. *detail says where it was read or why there is none.
using OutputVolumeQuery = std::function<std::optional<float>(const AudioSource&, std::string* detail)>;

struct CheckContext {
    World& GameWorld;
    std::filesystem::path DataFolder;
    const std::vector<LogLine>& LogLines; // the session's lines, oldest first
    // The window's audio output; without one, `volume` reads the engine's model.
    const OutputVolumeQuery* OutputVolume = nullptr;
};

CheckResult Evaluate(const Condition& condition, const CheckContext& context);

// Whether `found` relates to `expected` as the operator asks; numbers compare
// as numbers (== and != within the tolerance), other values by equality.
bool Compare(const Json& found, CompareOp op, const Json& expected, double tolerance);

} // namespace engine::scenario
