#pragma once
// The survival executable's command line, the session set-up every mode
// shares, and the headless run.

#include "engine/Engine.h"
#include "engine/services/LocalAdNetworkSettings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace game {

struct CommandLine {
    bool Headless = false;
    std::string Scene = "SplashScreen";
    double RunFor = 0.0; // 0: until quit
    std::filesystem::path DataDir;
    std::filesystem::path LogFile;
    std::filesystem::path AssetsDir;
    std::filesystem::path SettingsFile; // another project settings record
    unsigned long long Seed = 0;
    // The gameplay scene's level (0: the scene's own start level) or its
    // survival level, as if the player had chosen it on the level screen.
    int Level = 0;
    bool Survival = false;
    std::string ServerAddress;    // the project server's base address
    std::string ProbeAddress;     // the connectivity probe's address
    std::string EEALookupAddress; // the consent flow's region lookup host (the setting otherwise)
    double HttpTimeout = 0.0;     // seconds a request may take in all; 0: the client's default
    // The local ad network's behaviour (--ad-network PRESET or --ad-network-settings FILE).
    std::optional<engine::LocalAdNetworkSettings> AdNetwork;
    // The window.
    int WindowWidth = 1280;
    int WindowHeight = 720;
    bool Portrait = false;            // swaps the window's sides
    // Pixels a phone-shaped screen keeps clear at each end of its long side
    // for a notch and rounded corners: in the window unless --safe-inset 0.
    std::optional<int> NotchInset;
    std::filesystem::path Screenshot; // write the last frame here and exit (with --run-for)
    // Scripted sessions.
    std::filesystem::path Scenario; // run this script, exit 0/1/2
    std::filesystem::path Record;   // window only: write the session's input as a script
};

// Parses argv; returns the exit code when the program should stop at once
// (after --help, or on a bad flag, with the message printed).
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

// Where the assets are: the flag, else beside the executable, else the source tree.
std::filesystem::path FindAssets(const std::filesystem::path& flag, const char* argv0);

// The engine options the command line asks for.
engine::EngineOptions MakeEngineOptions(const CommandLine& commandLine, const std::filesystem::path& assets);

// Registers the game's types, applies --settings and loads the start scene;
// false (with the reason logged) when the session cannot start.
bool PrepareSession(engine::Engine& engine, const CommandLine& commandLine);

// Runs the game headless on the simulated clock; returns the exit code.
int RunHeadless(const CommandLine& commandLine, const std::filesystem::path& assets);

} // namespace game
