#pragma once
// The application's identity and its persistent data folder.

#include <filesystem>
#include <string>

namespace engine {

struct AppInfo {
    std::string ProductName = "Survival";
    std::string Version = "0.1.0";
    std::string Identifier = "com.example.survival";
    std::filesystem::path DataFolder;

    // $XDG_DATA_HOME/<ProductName>, else ~/.local/share/<ProductName>, else ./data.
    static std::filesystem::path DefaultDataFolder(const std::string& productName);
    // The folder joined onto the current folder; as given when there is no current folder.
    static std::filesystem::path Absolute(const std::filesystem::path& folder);
    // Creates the data folder if needed; false (with an error logged) when it cannot.
    bool EnsureDataFolder() const;
};

} // namespace engine
