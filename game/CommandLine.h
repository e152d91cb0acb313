#pragma once
// The survival executable's command line and the headless run it drives.

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct CommandLine {
    bool Headless = false;
    std::string Scene = "Sample";
    double RunFor = 0.0; // 0: until quit
    std::filesystem::path DataDir;
    std::filesystem::path LogFile;
    std::filesystem::path AssetsDir;
    std::filesystem::path SettingsFile; // another project settings record
    unsigned long long Seed = 0;
};

// Parses argv; returns the exit code when the program should stop at once
// (after --help, or on a bad flag, with the message printed).
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

// Where the assets are: the flag, else beside the executable, else the source tree.
std::filesystem::path FindAssets(const std::filesystem::path& flag, const char* argv0);

// Runs the game headless on the simulated clock; returns the exit code.
int RunHeadless(const CommandLine& commandLine, const std::filesystem::path& assets);

} // namespace game
