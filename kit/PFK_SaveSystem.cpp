// Saving, loading and checking the progress file.

#include "kit/PFK_SaveSystem.h"

#include "kit/SaveData.h"
#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sha256.h"
#include "engine/base/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/EngineServices.h"

#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace Tamberworks::Playframe {
namespace {

using Shared::SharedUtils;

// The save file this session could not read: it is kept for the next start
// and nothing is saved over it meanwhile. (A path rather than a flag, so a
// second engine with another data folder in the same process is not held.)
std::string& UnreadFileKept() {
    static std::string path;
    return path;
}

} // namespace

std::string PFK_SaveSystem::GetSavePath() {
    auto* world = engine::World::Current();
    ENGINE_ASSERT(world != nullptr, "the save file lives in the engine's data folder; no engine is running");
    return (world->GetServices().App().DataFolder / FileName).string();
}

std::string PFK_SaveSystem::HashGenerator(std::string_view saveContent) {
    // std::string holds UTF-8 already, so its bytes are hashed as they are.
    std::string hex = engine::Sha256Hex(saveContent);
    // Only an allocation failure inside the library gets here; an empty
    // digest matches no stored one, which is the safe side.
    if (hex.empty())
        engine::Log::Error(fmt::format("Save digest cannot be computed: {}'s SHA-256 failed", engine::Sha256Provider()));
    return hex;
}

std::string PFK_SaveSystem::SaveObjectJSON() {
    ENGINE_ASSERT(SaveData::Instance != nullptr, "no save record is loaded");
    return engine::WriteRecord(SaveData::Instance->SaveObjectCreator());
}

bool PFK_SaveSystem::SaveProgress() {
    ENGINE_ASSERT(SaveData::Instance != nullptr, "no save record is loaded");
    const std::string path = GetSavePath();
    if (!UnreadFileKept().empty() && UnreadFileKept() == path) {
        engine::Log::Warning("Game progress is not saved: the save file '" + path +
                             "' could not be read at the start and is kept as it is until the next start");
        return false;
    }
    SaveData::Instance->hashOfSaveData = HashGenerator(SaveObjectJSON());
    bool replaced = false;
    const engine::Status written =
        engine::WriteFileAtomically(path, engine::WriteRecord(*SaveData::Instance), &replaced);
    if (!written) {
        engine::Log::Error(
            replaced
                ? "Game progress could not be saved durably (a power cut may undo it): " + written.Reason()
                : "Game progress could not be saved, the previous save file is kept: " + written.Reason());
        return false;
    }
    return true;
}

void PFK_SaveSystem::LoadProgress() {
    ENGINE_ASSERT(SaveData::Instance != nullptr,
                  "LoadProgress fills SaveData::Instance; make a record first");
    const std::string path = GetSavePath();
    UnreadFileKept().clear(); // every load tries the file afresh
    const engine::FileRead read = engine::ReadWholeFile(path, engine::RecordFileLimit);
    if (read.FailedAs(engine::FileProblem::Missing)) {
        if (SaveProgress()) SharedUtils::ShowMessage_PFK("Game save file successfully created at: " + path);
        return;
    }
    if (read.FailedAs(engine::FileProblem::Unreadable)) {
        // An I/O error, a permission problem or too many open files says
        // nothing about the progress in the file: resetting it would destroy
        // a good save over a passing fault.
        SaveData::Instance = std::make_shared<SaveData>();
        UnreadFileKept() = path;
        engine::Log::Error("Game save file '" + path + "' " + read.Reason() +
                           "; it is kept as it is, this session runs on default progress and saves nothing "
                           "over it, and the next start reads it again");
        return;
    }

    // A file without a digest must not borrow the one the record in memory
    // may still hold from an earlier save.
    SaveData::Instance->hashOfSaveData.clear();
    bool tampered = false;
    const engine::Status parsed = read ? engine::ReadRecord(*read, *SaveData::Instance)
                                       : engine::Status(engine::Failure("the file " + read.Reason()));
    if (!parsed) {
        // A file that is not the record at all is no more trustworthy than one
        // with a wrong digest, and is answered the same way.
        SharedUtils::ShowWarning_PFK("Save file '" + path + "' is not a save record: " + parsed.Reason());
        tampered = true;
    } else {
        tampered = HashGenerator(SaveObjectJSON()) != SaveData::Instance->hashOfSaveData;
    }
    if (tampered) {
        SaveData::Instance = std::make_shared<SaveData>();
        DeleteProgress();
        SaveProgress();
        engine::Log::Warning(TamperWarning);
    }
    SharedUtils::ShowMessage_PFK("Game save file successfully loaded from: " + path);
}

void PFK_SaveSystem::DeleteProgress() {
    const std::string path = GetSavePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    if (!std::filesystem::remove(path, ec) && ec) {
        engine::Log::Error("Game save file '" + path + "' cannot be deleted: " + ec.message());
    }
}

} // namespace Tamberworks::Playframe
