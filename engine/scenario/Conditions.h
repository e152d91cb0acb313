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
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace engine::scenario {

struct CheckResult {
    enum class State { Holds, Fails, Error };
    State Outcome = State::Fails;
    std::string Found; // what the game showed, for the failure message
};

struct CheckContext {
    World& GameWorld;
    std::filesystem::path DataFolder;
    const std::vector<LogLine>& LogLines; // the session's lines, oldest first
};

CheckResult Evaluate(const Condition& condition, const CheckContext& context);

// Whether `found` relates to `expected` as the operator asks; numbers compare
// as numbers (== and != within the tolerance), other values by equality.
bool Compare(const Json& found, CompareOp op, const Json& expected, double tolerance);

} // namespace engine::scenario
