// The survival executable. Until the window backend exists every run is
// headless; --headless is accepted now so scripts keep working after it lands.

#include "game/CommandLine.h"

int main(int argc, char** argv) {
    game::CommandLine commandLine;
    if (auto exitCode = game::ParseCommandLine(argc, argv, commandLine)) return *exitCode;
    return game::RunHeadless(commandLine, game::FindAssets(commandLine.AssetsDir, argv[0]));
}
