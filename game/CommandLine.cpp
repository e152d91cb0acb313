#include "game/CommandLine.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameTypes.h"
#include "kit/PFKSettings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <iostream>

namespace game {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Survival: a first-person survival game"};
    app.add_flag("--headless", out.Headless, "Run without a window, on the simulated clock");
    app.add_option("--scene", out.Scene, "Scene to start in (a name from the scene registry)")
        ->capture_default_str();
    app.add_option("--run-for", out.RunFor, "Stop after this many seconds (0: run until quit)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--data-dir", out.DataDir, "Folder for the save file and preferences");
    app.add_option("--log-file", out.LogFile, "Also write the log to this file");
    app.add_option("--assets", out.AssetsDir, "Folder holding the game's assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", out.SettingsFile,
                   "Project settings record to use instead of the shipped one (a staging server's, say)")
        ->check(CLI::ExistingFile);
    app.add_option("--seed", out.Seed, "Seed of the engine's random numbers")->capture_default_str();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    return std::nullopt;
}

std::filesystem::path FindAssets(const std::filesystem::path& flag, const char* argv0) {
    if (!flag.empty()) return flag;
    std::error_code ec;
    const auto exe = std::filesystem::weakly_canonical(argv0, ec);
    for (const auto& candidate :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/survival/assets"}) {
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return SURVIVAL_SOURCE_ASSETS;
}

int RunHeadless(const CommandLine& commandLine, const std::filesystem::path& assets) {
    RegisterGameTypes();
    engine::EngineOptions options;
    options.AssetsFolder = assets;
    options.App.DataFolder = commandLine.DataDir;
    options.LogFile = commandLine.LogFile;
    options.Seed = commandLine.Seed;
    engine::Engine engine(options);
    engine::Log::Info(fmt::format("{} {} headless, data folder '{}'", engine.App().ProductName,
                                  engine.App().Version, engine.App().DataFolder.string()));
    if (!commandLine.SettingsFile.empty() &&
        !Tamberworks::Playframe::PFKSettings::LoadFromFile(commandLine.SettingsFile)) {
        return 1;
    }
    if (!engine.Scenes().LoadSceneNow(commandLine.Scene)) return 1;
    if (commandLine.RunFor > 0.0) {
        const int frames = engine.RunFor(commandLine.RunFor);
        engine::Log::Info(
            fmt::format("Ran {} frames, {:.2f} s of game time", frames, engine.GetTime().GameTime()));
    } else {
        while (!engine.QuitRequested())
            engine.Tick();
    }
    return 0;
}

} // namespace game
