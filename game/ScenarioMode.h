#pragma once
// The headless --scenario run: reads the script (an invalid one is reported
// line by line and nothing starts), starts the session the command line asks
// for and plays the script on the simulated clock.
// Exit codes: 0 every step held, 1 a step failed, 2 the script is invalid or
// the session could not start.

#include "engine/scenario/Script.h"
#include "game/CommandLine.h"

#include <filesystem>
#include <optional>

namespace game {

constexpr int ScenarioNotRun = 2;

// Reads the --scenario script; when it is invalid or unreadable, reports every
// bad line as "FILE:LINE: message" (standard error and --log-file) and gives
// none. The window mode calls it too, before it opens the window.
std::optional<engine::scenario::Script> ReadScenario(const CommandLine& commandLine);

int RunScenario(const CommandLine& commandLine, const std::filesystem::path& assets);

} // namespace game
