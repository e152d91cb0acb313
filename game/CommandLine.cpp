/*
 * Turns the program's arguments into a running session. ParseCommandLine fills a CommandLine and
 * settles conflicts between flags, MakeEngineOptions copies the part the engine needs at
 * construction, and PrepareSession applies the rest to the built engine before it loads the start
 * scene. That order matters: the level limit is known only after the settings are read, and the
 * chosen level must be in the GameManager singleton before the scene loads. RunHeadless goes
 * through these steps itself, while the browser's RunWindowed calls the same two functions around
 * its own window and renderer set-up.
 */
#include "game/CommandLine.h"

#include "ads/PrivacySettings.h"
#include "engine/Engine.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/services/HttpUrl.h"
#include "engine/services/LocalAdNetwork.h"
#include "game/GameTypes.h"
#include "game/StopSignals.h"
#include "kit/PFKSettings.h"
#include "session/GameManager.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace game {

namespace {

// Refuses anything but an absolute http or https address, saying why.
CLI::Validator HttpAddress() {
    // CLI11 takes an empty string from a validator as acceptance and any other text as the reason
    // for refusal, so the parser's own reason reaches the player unchanged.
    return CLI::Validator(
        [](const std::string& text) {
            const auto url = engine::ParseHttpUrl(text);
            return url ? std::string() : url.Reason();
        },
        "URL");
}

// The name of the scene --level and --survival play in.
constexpr const char* GameplayScene = "GamePlay";

// A number at least `low`, refused in words ("--run-for must be 0 or more
// seconds"): CLI11's own ranges print their bounds to fifteen digits.
CLI::Validator AtLeast(double low, std::string what) {
    return CLI::Validator(
        [low, what](const std::string& text) {
            double value = 0.0;
            // The cast is tested first, so value is compared only once it holds a parsed number.
            // Writing !(value >= low) rather than value < low also refuses NaN, which fails every
            // comparison; infinity would pass that test, hence isfinite.
            if (!CLI::detail::lexical_cast(text, value) || !(value >= low) || !std::isfinite(value))
                return fmt::format("must be {}, got '{}'", what, text);
            return std::string();
        },
        "NUMBER");
}

// Both ends are allowed: with 0.1 and 600, "0.1" and "600" pass and "0.05" is refused. NaN fails
// the negated range test and infinity exceeds the upper bound, so no separate finite check is
// needed.
CLI::Validator Between(double low, double high, std::string what) {
    return CLI::Validator(
        [low, high, what](const std::string& text) {
            double value = 0.0;
            if (!CLI::detail::lexical_cast(text, value) || !(value >= low && value <= high))
                return fmt::format("must be {}, got '{}'", what, text);
            return std::string();
        },
        "NUMBER");
}

std::string PresetList() {
    std::string names;
    // The separator goes before each name except the first, which finds the string still empty;
    // three names a, b and c give "a, b, c".
    for (auto name : engine::LocalAdNetworkPresetNames())
        names += (names.empty() ? "" : ", ") + std::string(name);
    return names;
}

} // namespace

// An empty result means carry on with the session; a number is the exit code to stop with. The
// options are bound to the fields of out, so those fields must outlive the parse, and their values
// beforehand serve as the defaults.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
    CLI::App app{"Survival: a first-person survival game"};
    app.add_flag("--headless", out.Headless, "Run without a window, on the simulated clock");
    // The option pointer is kept because its count tells later whether --scene was really typed,
    // which the value alone cannot show when it equals the default.
    auto* scene = app.add_option("--scene", out.Scene, "Scene to start in (a name from the scene registry)")
                      ->capture_default_str();
    app.add_option("--run-for", out.RunFor, "Stop after this many seconds (0: run until quit)")
        ->check(AtLeast(0.0, "0 or more seconds"));
    app.add_option("--data-dir", out.DataDir, "Folder for the save file and preferences");
    app.add_option("--log-file", out.LogFile, "Also write the log to this file");
    app.add_option("--assets", out.AssetsDir, "Folder holding the game's assets")
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", out.SettingsFile,
                   "Project settings record to use instead of the shipped one (a staging server's, say)")
        ->check(CLI::ExistingFile);
    auto* level = app.add_option("--level", out.Level,
                                 "Play this level (from 1) in the GamePlay scene, as if chosen on the level "
                                 "screen (implies --scene GamePlay)")
                      ->check(AtLeast(1.0, "a level number from 1"));
    // Giving both --survival and --level is a parse error, so ChooseLevel never has to rank two
    // requests from the command line.
    auto* survival = app.add_flag("--survival", out.Survival,
                                  "Play the survival level in the GamePlay scene (implies --scene GamePlay)")
                         ->excludes(level);
    app.add_option("--seed", out.Seed, "Seed of the engine's random numbers")->capture_default_str();
    app.add_option("--server", out.ServerAddress, "Base address of the project server (http or https)")
        ->check(HttpAddress());
    app.add_option("--probe", out.ProbeAddress, "Address fetched to check that the internet is reachable")
        ->check(HttpAddress());
    app.add_option("--eea-lookup", out.EEALookupAddress,
                   "Host of the consent flow's region lookup (http or https), instead of the setting's")
        ->check(HttpAddress());
    app.add_option("--http-timeout", out.HttpTimeout,
                   "Seconds each web request may take in all, connecting included, instead of the "
                   "client's default (QA: a hanging server is given up on sooner)")
        ->check(Between(0.1, 600.0, "0.1 to 600 seconds"));
    app.add_option_function<std::string>(
           "--ad-network",
           [&out](const std::string& name) {
               // An unknown name leaves the optional empty. The exception thrown then is a
               // ParseError, so it ends in the catch below like any other bad flag.
               out.AdNetwork = engine::LocalAdNetworkPreset(name);
               if (!out.AdNetwork)
                   throw CLI::ValidationError("--ad-network",
                                              "unknown behaviour '" + name + "'; one of " + PresetList());
           },
           "How the local ad network behaves: " + PresetList())
        ->type_name("PRESET");
    // The exclusion at the end looks up "--ad-network" by name, and CLI11 throws if that option
    // does not exist yet, so this one has to be added after it.
    app.add_option_function<std::string>(
           "--ad-network-settings",
           [&out](const std::string& file) {
               const auto text = engine::ReadFileText(file);
               if (!text) throw CLI::ValidationError("--ad-network-settings", "cannot read '" + file + "'");
               auto settings = engine::ReadLocalAdNetworkSettings(*text);
               if (!settings)
                   throw CLI::ValidationError("--ad-network-settings",
                                              "'" + file + "': " + settings.Reason());
               out.AdNetwork = std::move(settings).Value();
           },
           "The local ad network's settings record (JSON), instead of a preset")
        ->type_name("FILE")
        ->excludes("--ad-network");
    app.add_option_function<std::string>(
        "--window",
        [&out](const std::string& size) {
            int w = 0, h = 0;
            char x = 0;
            // All three parts must be read: "800x600" gives 800, 'x' and 600, while "800x" yields
            // only two and is refused. The fields are written after the checks, so a refused size
            // leaves the defaults in place.
            if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                throw CLI::ValidationError("--window",
                                           "expected WIDTHxHEIGHT, each 64 to 16384, got '" + size + "'");
            out.WindowWidth = w;
            out.WindowHeight = h;
        },
        "Window size in pixels, WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--portrait", out.Portrait, "Open the window in portrait (taller than wide)");
    // The target is an optional, so an explicit 0 stays distinct from no flag at all;
    // PrepareSession picks the default for the latter.
    app.add_option("--safe-inset", out.NotchInset,
                   "Pixels a phone-shaped screen keeps clear at the ends of its long side (default 32 in the "
                   "window, 0 headless)")
        ->check(CLI::Range(0, 512));
    app.add_option("--screenshot", out.Screenshot,
                   "Write a PNG of the last frame to this file and exit (use with --run-for)");
    app.add_option("--scenario", out.Scenario,
                   "Run this scenario script; exit 0 if it passed, 1 if an expectation failed, 2 if the "
                   "script is invalid")
        ->check(CLI::ExistingFile);
    app.add_option("--record", out.Record,
                   "In the window: write the session's input to this file as a scenario script");
    // The checks across flags sit inside the same try as the parse, so their errors get the same
    // printed message and kind of exit code.
    try {
        app.parse(argc, argv);
        // Flags that only mean something together, or only in the window.
        if (out.Headless && !out.Record.empty())
            throw CLI::ValidationError("--record", "records a player's input in the window; drop --headless");
        if (out.Headless && !out.Screenshot.empty())
            throw CLI::ValidationError("--screenshot", "needs the window to draw the frame; drop --headless");
        // A run time of 0 means run until quit, which has no frame known in advance to be the
        // last.
        if (!out.Screenshot.empty() && out.RunFor <= 0.0)
            throw CLI::ValidationError("--screenshot", "needs --run-for to know which frame is the last");
        // A level is played in the gameplay scene, which they then imply; another scene would ignore it.
        for (auto* option : {level, survival}) {
            if (option->count() == 0) continue;
            // With "--level 3" alone the scene becomes GamePlay; adding "--scene GamePlay" is
            // accepted, and adding "--scene SplashScreen" is refused rather than silently
            // overridden.
            if (scene->count() == 0)
                out.Scene = GameplayScene;
            else if (out.Scene != GameplayScene)
                throw CLI::ValidationError(
                    option->get_name(),
                    fmt::format("plays in the {} scene, not '{}'; drop --scene", GameplayScene, out.Scene));
        }
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here as an exception: exit prints the help text and returns
        // 0, whereas for an error it prints the message and returns a nonzero code.
        return app.exit(e);
    }
    return std::nullopt;
}

std::filesystem::path FindAssets(const std::filesystem::path& flag, const char* argv0) {
    if (!flag.empty()) return flag;
    std::error_code ec;
    const auto exe = std::filesystem::weakly_canonical(argv0, ec);
    // For /opt/game/bin/survival this tries /opt/game/bin/assets, then
    // /opt/game/share/survival/assets.
    for (const auto& candidate :
         {exe.parent_path() / "assets", exe.parent_path().parent_path() / "share/survival/assets"}) {
        // Looking for the scenes folder inside keeps an unrelated folder named assets from being
        // chosen. With the error code passed in, a path that cannot be examined counts as no match
        // instead of throwing.
        if (std::filesystem::is_directory(candidate / "scenes", ec)) return candidate;
    }
    return SURVIVAL_SOURCE_ASSETS;
}

// Hands the chosen level to the session as the level screen does; the
// gameplay scene then takes the session's level instead of its own.
static void ChooseLevel(const CommandLine& commandLine) {
    using namespace Tamberworks::Playframe;
    // Without either flag the session is left untouched. Level is 0 only by default, since the
    // parser refuses anything below 1.
    if (commandLine.Level <= 0 && !commandLine.Survival) return;
    GameManager& session = GameManager::Instance();
    session.CurrentLevel = commandLine.Survival ? 1 : commandLine.Level;
    session.CurrentGameMode =
        commandLine.Survival ? Generic::GameMode::SurvivalMode : Generic::GameMode::LevelMode;
    session.SessionStartScene = Generic::Scenes::LevelSelection;
}

engine::EngineOptions MakeEngineOptions(const CommandLine& commandLine, const std::filesystem::path& assets) {
    engine::EngineOptions options;
    options.AssetsFolder = assets;
    options.App.DataFolder = commandLine.DataDir;
    options.LogFile = commandLine.LogFile;
    options.Seed = commandLine.Seed;
    options.ServerAddress = commandLine.ServerAddress;
    options.ProbeAddress = commandLine.ProbeAddress;
    // Zero keeps the client's own limits. Otherwise connecting may not outlast the whole request:
    // were the connect limit 10 seconds, a total of 5 would lower it to 5, and a total of 30 would
    // leave it at 10.
    if (commandLine.HttpTimeout > 0.0) {
        options.RequestLimits.TotalTimeout = commandLine.HttpTimeout;
        options.RequestLimits.ConnectTimeout =
            std::min(options.RequestLimits.ConnectTimeout, commandLine.HttpTimeout);
    }
    // Ads is set only when a preset or settings file was given; otherwise the options keep the
    // value they were constructed with.
    if (commandLine.AdNetwork)
        options.Platform.Ads = std::make_shared<engine::LocalAdNetwork>(*commandLine.AdNetwork);
    return options;
}

// Needs an engine built from MakeEngineOptions and must run before the first tick. Each early
// return leaves the start scene unloaded, so the caller must stop on false.
bool PrepareSession(engine::Engine& engine, const CommandLine& commandLine) {
    if (!engine.CanRun()) return false; // the engine logged why
    RegisterGameTypes();
    engine::Log::Info(fmt::format("{} {}, data folder '{}'", engine.App().ProductName, engine.App().Version,
                                  engine.App().DataFolder.string()));
    if (!commandLine.SettingsFile.empty() &&
        !Tamberworks::Playframe::PFKSettings::LoadFromFile(commandLine.SettingsFile)) {
        return false;
    }
    // The level count is the project's setting, known once the settings are read.
    const int levels = Tamberworks::Playframe::PFKSettings::GetPlayableLevels();
    // The parser could check only the lower bound. With 10 playable levels, 11 is refused here,
    // while the default 0 passes.
    if (commandLine.Level > levels) {
        engine::Log::Error(fmt::format("--level must be 1 to {}, got {}", levels, commandLine.Level));
        return false;
    }
    if (!commandLine.EEALookupAddress.empty())
        Tamberworks::Relay::PrivacySettings::Instance().EEALookupHost = commandLine.EEALookupAddress;
    ChooseLevel(commandLine);
    // A phone's notch and corners, on by default where a player sees the screen.
    constexpr int WindowNotchInset = 32;
    // An explicit --safe-inset wins, 0 included. A caller that assigns the whole screen, as the
    // browser's RunWindowed does with its drawable size, must do so before this call or the inset
    // is overwritten.
    engine.GetWorld().GetScreen().NotchInset =
        commandLine.NotchInset.value_or(commandLine.Headless ? 0 : WindowNotchInset);
    // Comes last so that the settings, lookup host, chosen level and inset are all in place when
    // the scene loads; its result decides whether the session can start.
    return engine.Scenes().ChangeSceneNow(commandLine.Scene);
}

int RunHeadless(const CommandLine& commandLine, const std::filesystem::path& assets) {
    engine::Engine engine(MakeEngineOptions(commandLine, assets));
    // Declared after the engine it refers to, so it is destroyed first and never outlives it.
    StopSignalWatch stopSignals(engine);
    if (!PrepareSession(engine, commandLine)) return 1;
    if (commandLine.RunFor > 0.0) {
        const int frames = engine.RunFor(commandLine.RunFor);
        engine::Log::Info(
            fmt::format("Ran {} frames, {:.2f} s of game time", frames, engine.GetTime().GameTime()));
    } else {
        // The request is tested before each tick, so a quit already asked for while the scene
        // loaded ends the run without a frame.
        while (!engine.QuitRequested())
            engine.Tick();
    }
    return 0;
}

} // namespace game
