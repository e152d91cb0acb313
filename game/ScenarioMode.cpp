/*
 * Turns a scripted run without a window into an exit code. The script is read first, so a bad one
 * is reported before an engine is built; the engine, the stop-signal watch and the session then
 * start in that order before the runner plays the script.
 */
#include "game/ScenarioMode.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScriptParser.h"
#include "game/StopSignals.h"

#include <fmt/format.h>

#include <iostream>
#include <string>
#include <vector>

namespace game {

namespace {

void ReportInvalid(const CommandLine& commandLine, const std::vector<engine::scenario::ScriptError>& errors) {
    // No engine runs yet to open the log file, and the report belongs in it too.
    const bool toFile = !commandLine.LogFile.empty() && engine::Log::SetFile(commandLine.LogFile);
    const std::string file = commandLine.Scenario.string();
    for (const auto& error : errors) {
        engine::Log::Error(error.Line > 0 ? fmt::format("{}:{}: {}", file, error.Line, error.Message)
                                          : fmt::format("{}: {}", file, error.Message));
    }
    const bool unreadable = errors.size() == 1 && errors.front().Line == 0;
    engine::Log::Error(unreadable ? fmt::format("Scenario not run: {} cannot be read", file)
                                  : fmt::format("Scenario not run: {} has {} invalid line{}", file,
                                                errors.size(), errors.size() == 1 ? "" : "s"));
    // Undoes the SetFile above, and only when that call succeeded.
    if (toFile) engine::Log::SetFile({});
}

} // namespace

std::optional<engine::scenario::Script> ReadScenario(const CommandLine& commandLine) {
    auto parsed = engine::scenario::LoadScript(commandLine.Scenario);
    if (parsed.Ok()) return std::move(parsed.Value);
    ReportInvalid(commandLine, parsed.Errors);
    return std::nullopt;
}

int RunScenario(const CommandLine& commandLine, const std::filesystem::path& assets) {
    const auto script = ReadScenario(commandLine);
    if (!script) return ScenarioNotRun;

    engine::Engine engine(MakeEngineOptions(commandLine, assets));
    // Declared after the engine so that it is destroyed first: its destructor still needs the
    // engine's world to unregister itself.
    StopSignalWatch stopSignals(engine);
    if (!PrepareSession(engine, commandLine)) {
        engine::Log::Error("Scenario not run: the session could not start");
        return ScenarioNotRun;
    }
    std::string summary;
    const int exitCode = engine::scenario::RunScenarioHeadless(engine, *script, &summary);
    // The log has it too; standard output carries only the verdict, for scripts that read it.
    std::cout << summary << std::endl;
    return exitCode;
}

} // namespace game
