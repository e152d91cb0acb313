/*
 * Makes a private data folder, then builds the engine over it and the renderer on the engine's
 * resources, stopping with a reason if the folder cannot be made.
 */
#include "bench/window/BenchGame.h"

#include "game/GameTypes.h"

#include <cstdlib>
#include <filesystem>

namespace bench {

BenchGame::DataFolder::~DataFolder() {
    if (Path.empty()) return;
    // An exception leaving a destructor would end the program, so removal failures are dropped.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

BenchGame::BenchGame(const char* assetsFolder, const char* folderPrefix, int width, int height) {
    std::string pattern = std::string("/tmp/") + folderPrefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        error_ = "no data folder can be made in /tmp";
        return;
    }
    // Set only once the folder exists: after a failed mkdtemp the path stays empty and the
    // destructor removes nothing.
    folder_.Path = pattern;

    engine::EngineOptions options;
    options.AssetsFolder = assetsFolder;
    options.App.DataFolder = folder_.Path;
    options.LogToConsole = false;
    game::RegisterGameTypes();
    engine_ = std::make_unique<engine::Engine>(options);
    engine_->GetWorld().GetScreen() = engine::Screen{width, height};
    renderer_ = std::make_unique<desktop::Renderer>(engine_->GetResources());
    const engine::Status started = renderer_->Initialize();
    ok_ = started.IsOk();
    if (!started) error_ = started.Reason();
}

} // namespace bench
