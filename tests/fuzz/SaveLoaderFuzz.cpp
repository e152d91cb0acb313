// The save loader over any file: loading never throws, and whatever a load
// leaves behind (the file accepted as it is, or a reset to the defaults) loads
// again on the next start without a reset and with the same progress.

#include "FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include <fstream>
#include <memory>
#include <string>

namespace {

using Tamberworks::Playframe::PFK_SaveSystem;
using Tamberworks::Playframe::SaveData;

struct Harness {
    fuzz::ScratchFolder Data{"save"};
    fuzz::ScratchFolder Assets{"save-assets"};
    std::unique_ptr<engine::Engine> Engine;

    Harness() {
        engine::EngineOptions options;
        options.AssetsFolder = Assets.Path();
        options.App.DataFolder = Data.Path();
        options.LogToConsole = false;
        options.SceneRegistry.clear();
        Engine = std::make_unique<engine::Engine>(options);
    }
};

bool ResetLogged() {
    return engine::Log::Contains(PFK_SaveSystem::TamperWarning);
}

// What the game manager does once per start.
std::string Start() {
    engine::Log::ClearHistory();
    SaveData::Instance = std::make_shared<SaveData>();
    PFK_SaveSystem::LoadProgress();
    return engine::WriteRecord(*SaveData::Instance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Harness harness;
    const auto file = harness.Data.Path() / PFK_SaveSystem::FileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const std::string first = Start();
    const std::string left = engine::ReadFileText(file).value_or("<no file>");
    const std::string second = Start();
    fuzz::Check(!ResetLogged(), "what a load left was reset on the next load", left);
    fuzz::Check(second == first, "the next load gave other progress", first + "\n---\n" + second);
    SaveData::Instance.reset();
    return 0;
}
