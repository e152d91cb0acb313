#pragma once
// The creative cache on the device: one folder per promoted project, named
// by its id in decimal, directly under the cache root (the persistent data
// folder), holding that project's files byte for byte as the server sent them.
//
// Safety rules, all here so every caller gets them:
// - A link becomes a path only when it has the form the server hands out,
//   "<id>/<name>": a canonical decimal id (no sign, no leading zero) and a
//   file name of letters, digits, '.', '-', '_', not starting with '.', at
//   most 100 characters. So no absolute path, parent or empty segment, drive
//   letter, backslash, percent-encoding or NUL can reach the file system.
// - A file counts only when it is a regular file (not a symbolic link) in a
//   project folder that is a real folder.
// - A file is written to a temporary file and renamed into place once
//   complete, so a half-written file is never seen.
// - The cleaner deletes only real folders directly under the root whose names
//   are canonical ids not in the promoted list.

#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::TamberAds {

class CreativeCache {
public:
    // Files this old or older are fetched again.
    static constexpr double FreshHours = 168.0;

    explicit CreativeCache(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }

    // "0", "42", "2147483647": digits without sign or leading zero, within 32 bits.
    static std::optional<int32_t> ReadCanonicalId(std::string_view name);
    // Whether a link has the "<id>/<name>" form above.
    static bool IsSafeLink(std::string_view link);
    // The cache path of a link, or none when the link is not safe.
    std::optional<std::filesystem::path> ResolveLink(std::string_view link) const;

    static bool IsFileFresh(double hours) { return hours < FreshHours; }
    // A regular file (not a link) inside a real project folder.
    bool HoldsFile(const std::filesystem::path& file) const;
    // Hours since the file was put in place; none when it cannot be read.
    static std::optional<double> AgeHours(const std::filesystem::path& file);

    // Writes the bytes at the link's path through a temporary file; on a
    // failure nothing replaces an older file.
    engine::Status Store(std::string_view link, std::span<const std::byte> bytes) const;

    // Deletes the stale project folders; returns the names deleted.
    std::vector<std::string> CleanFoldersNotIn(const std::vector<int32_t>& projects) const;

private:
    std::filesystem::path root_;
};

} // namespace Tamberworks::TamberAds
