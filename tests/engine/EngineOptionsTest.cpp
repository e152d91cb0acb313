// Engine options the engine cannot run with are refused with a message, and
// such an engine runs no frames instead of spinning.

#include "support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace {

// Checks EngineOptions on its own through Validate, then through whole engines built from good and
// bad options. An engine given bad options is still constructed, but it reports that it cannot
// run, asks to quit and leaves its frame count at 0. The data folder test changes the process's
// working directory and XDG_DATA_HOME, which other tests share, and puts both back at its end.
TEST(EngineOptionsTest, OnlyAPositiveFiniteFrameDeltaIsAccepted) {
    const struct {
        double FrameDelta;
        bool Accepted;
    } cases[] = {
        {1.0 / 60.0, true},
        {0.5, true},
        {0.0, false},
        {-1.0 / 60.0, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    // NaN and infinity need cases of their own: NaN compares false with any number, so a test for
    // "zero or less" misses it, and infinity passes a test for "above zero".
    for (const auto& c : cases) {
        engine::EngineOptions options;
        options.FrameDelta = c.FrameDelta;
        // An empty result means accepted; otherwise it holds the message.
        const auto problem = options.Validate();
        EXPECT_EQ(!problem.has_value(), c.Accepted) << "frame delta " << c.FrameDelta;
        if (problem) {
            EXPECT_NE(problem->find("frame delta must be a positive number of seconds"), std::string::npos)
                << *problem;
        }
    }
}

TEST(EngineOptionsTest, AnEngineWithAZeroFrameDeltaRefusesToRunInsteadOfSpinning) {
    test::TempFolder data;
    engine::Log::ClearHistory();
    engine::EngineOptions options = test::TestOptions(data.Path());
    options.FrameDelta = 0.0;
    engine::Engine engine(std::move(options));

    EXPECT_FALSE(engine.CanRun());
    EXPECT_TRUE(engine::Log::Contains("Engine options refused, no frames will run: the frame delta must be a "
                                      "positive number of seconds, got 0"));
    EXPECT_TRUE(engine.QuitRequested()) << "loops that run until quit end at once";
    // The three ways to advance the engine are tried in turn, and the frame count afterwards shows
    // that none of them ran a frame.
    EXPECT_EQ(engine.RunFor(1.0), 0);
    engine.RunFrames(3);
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine.GetTime().FrameCount(), 0);
    // The log's console switch is static and outlasts this engine, so it is turned on again for
    // later tests.
    engine::Log::SetConsole(true);
}

TEST(EngineOptionsTest, ARelativeDataFolderIsMadeWholeOnceAtStart) {
    namespace fs = std::filesystem;
    test::TempFolder work;
    const fs::path started = fs::current_path();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::optional<std::string> xdgBefore = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    const struct {
        const char* Name;
        fs::path Option; // what --data-dir gave; empty: the default folder
        const char* XdgDataHome;
        fs::path Expected;
    } cases[] = {
        {"--data-dir d1", "d1", nullptr, work.Path() / "d1"},
        {"XDG_DATA_HOME=xdg", "", "xdg", work.Path() / "xdg" / "Survival"},
        {"an absolute --data-dir", work.Path() / "whole", nullptr, work.Path() / "whole"},
    };
    // Relative folders resolve against the working directory, so "d1" must end up inside the
    // temporary folder.
    fs::current_path(work.Path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set by the second case and still set in the third, where the absolute option has to win
        // over it.
        if (c.XdgDataHome) ::setenv("XDG_DATA_HOME", c.XdgDataHome, 1);
        engine::EngineOptions options = test::TestOptions(c.Option);
        engine::Engine engine(std::move(options));
        EXPECT_TRUE(engine.App().DataFolder.is_absolute()) << engine.App().DataFolder;
        EXPECT_EQ(engine.App().DataFolder, c.Expected);
        EXPECT_EQ(engine.Prefs().File(), c.Expected / "preferences.json");
        EXPECT_TRUE(fs::is_directory(c.Expected));
        engine::Log::SetConsole(true);
    }
    // Done before the temporary folder is destroyed at the end of the test, so the process does
    // not stand in a removed directory.
    fs::current_path(started);
    // An unset variable and an empty one are different states, so a variable that was absent is
    // removed again.
    if (xdgBefore) {
        ::setenv("XDG_DATA_HOME", xdgBefore->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
