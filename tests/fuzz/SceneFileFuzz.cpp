// Scene files from any text, as the game meets them: the scene loader reads
// the file, creates its objects with every component type the executable
// registers, and the engine runs three frames. Nothing may crash, throw out
// or assert; a file that is not a scene is refused with a logged reason.

#include "FuzzSupport.h"

#include "ads/RelaySettings.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "game/GameTypes.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"

#include <fstream>
#include <memory>

namespace {

struct Harness {
    fuzz::ScratchFolder Assets{"scene-assets"};
    fuzz::ScratchFolder Data{"scene-data"};

    Harness() {
        game::RegisterGameTypes();
        std::filesystem::create_directories(Assets.Path() / "scenes");
        std::filesystem::create_directories(Assets.Path() / "Resources");
        std::ofstream(Assets.Path() / "scenes" / "scenes.json") << R"({"Scenes": ["Fuzz"]})";
    }

    engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.AssetsFolder = Assets.Path();
        options.App.DataFolder = Data.Path();
        options.LogToConsole = false;
        return options;
    }
};

// The game's process-wide state back to a fresh start's, so one input cannot
// change how the next one runs.
void ForgetProcessState() {
    Tamberworks::Playframe::GameManager::DestroyInstance();
    Tamberworks::Playframe::SaveData::Instance.reset();
    Tamberworks::Playframe::PFKSettings::ResetInstance();
    Tamberworks::Relay::RelaySettings::ResetInstance();
    Tamberworks::Shared::SharedUtils::ResetToDefaults();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    std::ofstream(harness.Assets.Path() / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log::ClearHistory();
    {
        engine::Engine engine(harness.Options());
        if (engine.Scenes().ChangeSceneNow("Fuzz")) {
            for (int frame = 0; frame < 3; ++frame)
                engine.Step(1.0 / 60.0);
        } else {
            fuzz::Check(engine::Log::Contains("Scene 'Fuzz'"), "a refused scene is not reported");
        }
        ForgetProcessState();
    }
    ForgetProcessState();
    return 0;
}
