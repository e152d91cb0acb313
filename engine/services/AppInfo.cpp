/*
 * Works out where the application keeps its data, from the environment or the current folder, and
 * creates that folder on request.
 */
#include "engine/services/AppInfo.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {

std::filesystem::path AppInfo::DefaultDataFolder(const std::string& productName) {
    // A variable that is set but empty counts as unset; otherwise the folder would become relative
    // to the current one.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / productName;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / productName;
    }
    return std::filesystem::path("data");
}

std::filesystem::path AppInfo::Absolute(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::path whole = std::filesystem::absolute(folder, ec);
    // Not normalised: "link/.." means what the file system says, not what the text suggests.
    return ec ? folder : whole;
}

bool AppInfo::EnsureDataFolder() const {
    std::error_code ec;
    // Returns false also when the folder already exists, so success is judged by ec and by what is
    // there afterwards.
    std::filesystem::create_directories(DataFolder, ec);
    if (ec || !std::filesystem::is_directory(DataFolder)) {
        Log::Error(fmt::format("Data folder '{}' cannot be created: {}", DataFolder.string(), ec.message()));
        return false;
    }
    return true;
}

} // namespace engine
