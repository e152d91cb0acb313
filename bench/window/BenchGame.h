#pragma once
// The game as the window benchmarks run it: its types registered, the engine
// over the given assets with a fresh data folder of its own (removed again
// when the bench ends), its screen the window's size, and the GLES3 renderer
// started in the current context. Make it after the window and let it go
// before: the renderer's GL objects need the window's context.

#include "desktop/render/Renderer.h"
#include "engine/Engine.h"

#include <memory>
#include <string>

namespace bench {

class BenchGame {
public:
    // `folderPrefix` names the data folder made below /tmp ("survival-effects").
    BenchGame(const char* assetsFolder, const char* folderPrefix, int width, int height);
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False, with the reason in Error(), when there is no data folder or no renderer.
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    engine::Engine& Engine() { return *engine_; }
    desktop::Renderer& Renderer() { return *renderer_; }

private:
    // Removes the folder when the bench is done with it: declared first, so
    // the engine (which may still save into it) is gone by then.
    struct DataFolder {
        std::string Path;
        ~DataFolder();
    };

    DataFolder folder_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<desktop::Renderer> renderer_;
    std::string error_;
    bool ok_ = false;
};

} // namespace bench
