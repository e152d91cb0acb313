#pragma once
// A headless engine on the simulated clock over a fixture assets folder and a
// fresh data folder per test, with the console log silenced (the log history
// stays readable).

#include "engine/Engine.h"
#include "engine/core/Log.h"
// Tests define their own component types in place: they need the full description.
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace test {

// A new empty folder under the system temporary folder, removed on destruction.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / ("survival-tests-" + std::to_string(::getpid()) +
                                                          "-" + std::to_string(counter++) + "-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::filesystem::path FixtureAssets() {
    return std::filesystem::path(SURVIVAL_TEST_FIXTURES) / "assets";
}

inline engine::EngineOptions TestOptions(const std::filesystem::path& dataFolder,
                                         std::filesystem::path assets = FixtureAssets()) {
    engine::EngineOptions options;
    options.AssetsFolder = std::move(assets);
    options.App.DataFolder = dataFolder;
    options.LogToConsole = false;
    options.FrameDelta = 1.0 / 60.0;
    return options;
}

// Engine + data folder for one test.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearHistory();
        engine_ = std::make_unique<engine::Engine>(TestOptions(data_.Path()));
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetConsole(true);
    }

    engine::Engine& Engine() { return *engine_; }
    engine::World& World() { return engine_->GetWorld(); }
    engine::Time& Time() { return engine_->GetTime(); }
    // One frame of `delta` real seconds.
    void Step(double delta = 1.0 / 60.0) { engine_->Step(delta); }
    void Steps(int frames, double delta = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(delta);
    }
    void RestartEngine() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(TestOptions(data_.Path()));
    }

    TempFolder data_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace test
