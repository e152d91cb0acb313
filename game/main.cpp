// The survival executable: a window by default, --headless for the same frames
// without one, --scenario for a scripted session.

#include "game/CommandLine.h"
#include "game/ScenarioMode.h"
#include "game/StopSignals.h"

#ifdef SURVIVAL_HAS_DESKTOP
#include "game/WindowMode.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    game::CommandLine commandLine;
    if (auto exitCode = game::ParseCommandLine(argc, argv, commandLine)) return *exitCode;
    game::CatchStopSignals();
    const auto assets = game::FindAssets(commandLine.AssetsDir, argv[0]);
#ifdef SURVIVAL_HAS_DESKTOP
    if (!commandLine.Headless) return game::RunWindowed(commandLine, assets);
#else
    if (!commandLine.Headless)
        std::fprintf(stderr, "survival: built without the window backend; running headless\n");
#endif
    if (!commandLine.Scenario.empty()) return game::RunScenario(commandLine, assets);
    return game::RunHeadless(commandLine, assets);
}
