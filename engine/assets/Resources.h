#pragma once
// Resources by path: "Tamberworks/Playframe/PFKSettings" names a file under
// <assets>/Resources/ whose extension the caller does not give. A path that
// names no file is a missing resource and reads as none; nothing is logged,
// because callers such as settings records fall back to defaults on purpose.
//
// Paths are confined to the resources folder: "..", absolute paths and
// backslashes are refused, so a path taken from data can never reach a file
// outside it.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path assetsRoot = {});

    const std::filesystem::path& AssetsRoot() const { return root_; }
    std::filesystem::path ResourcesRoot() const { return root_ / "Resources"; }

    // The file a resource path names, trying each extension in turn.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                              std::initializer_list<std::string_view> extensions) const;

    // Text of a JSON resource ("<path>.json"), or none.
    std::optional<std::string> LoadText(std::string_view resourcePath) const;

    // Text of a file given relative to the assets root ("scenes/Sample.json"), or none.
    std::optional<std::string> LoadAssetText(std::string_view relativePath) const;

    static bool IsSafeRelativePath(std::string_view path);

private:
    std::filesystem::path root_;
};

// Whole contents of a file, or none when it cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

} // namespace engine
