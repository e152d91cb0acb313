// Scratch engine options, the engine-error check and the ratio table shared by
// every benchmark file.

#include "bench/BenchSupport.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace bench {
namespace {

// A static inside the function is built on first use, so the table exists whichever caller comes
// first.
std::vector<Ratio>& RatioTable() {
    static std::vector<Ratio> table;
    return table;
}

std::vector<Goal>& GoalTable() {
    static std::vector<Goal> table;
    return table;
}

} // namespace

// The path is fixed, so engines made from these options share one folder tree. Only the assets
// folder is created here, and finding it already there is no error.
engine::EngineOptions ScratchOptions() {
    const auto root = std::filesystem::temp_directory_path() / "survival-bench";
    engine::EngineOptions options;
    options.AssetsFolder = root / "assets";
    options.App.DataFolder = root / "data";
    options.LogToConsole = false;
    std::filesystem::create_directories(options.AssetsFolder);
    return options;
}

bool NoEngineErrors(benchmark::State& state) {
    for (const auto& line : engine::Log::History()) {
        if (line.Level != engine::LogLevel::Error) continue;
        // Built before the history is cleared, since line may refer to an entry in it.
        const std::string message = "engine error during setup: " + line.Text;
        engine::Log::ClearHistory();
        state.SkipWithError(message.c_str());
        return false;
    }
    // Cleared on success too, so the next call sees only newer lines.
    engine::Log::ClearHistory();
    return true;
}

void AddRatio(Ratio ratio) {
    RatioTable().push_back(std::move(ratio));
}

const std::vector<Ratio>& Ratios() {
    return RatioTable();
}

void AddGoal(Goal goal) {
    GoalTable().push_back(std::move(goal));
}

const std::vector<Goal>& Goals() {
    return GoalTable();
}

} // namespace bench
