/*
 * Turns server links into paths under the cache root, writes creatives there and removes the
 * folders of projects no longer wanted. ResolveLink and Store depend on IsSafeLink, which has
 * ReadCanonicalId judge the folder part; the cleaner uses the same reader, so the folders Store
 * creates are ones the cleaner can recognise. The class keeps only the root path, so answers about
 * files come from the disk at the time of the call.
 */
#include "crosspromo/CreativeCache.h"

#include "engine/services/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <system_error>

namespace Tamberworks::TamberAds {
namespace fs = std::filesystem;

namespace {

constexpr size_t MaxFileNameLength = 100;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// symlink_status does not follow links, so a link to a folder reports itself as a link and fails
// here. A missing path fails too, without throwing.
bool IsRealFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::symlink_status(folder, ec).type() == fs::file_type::directory;
}

} // namespace

std::optional<int32_t> CreativeCache::ReadCanonicalId(std::string_view name) {
    // Ten digits is the length of 2147483647. The cap also keeps the sum below from overflowing:
    // "9999999999" still fits 64 bits and is then refused by the range test.
    if (name.empty() || name.size() > 10) return std::nullopt;
    if (name.size() > 1 && name.front() == '0') return std::nullopt;
    int64_t value = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

bool CreativeCache::IsSafeLink(std::string_view link) {
    const size_t slash = link.find('/');
    if (slash == std::string_view::npos) return false;
    if (!ReadCanonicalId(link.substr(0, slash))) return false;
    // The split is at the first slash, so a second one lands in the name and fails the character
    // test: "42/a/b" leaves "a/b".
    const std::string_view name = link.substr(slash + 1);
    if (name.empty() || name.size() > MaxFileNameLength || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), IsNameCharacter);
}

std::optional<fs::path> CreativeCache::ResolveLink(std::string_view link) const {
    if (!IsSafeLink(link)) return std::nullopt;
    return root_ / fs::path(std::string(link));
}

bool CreativeCache::HoldsFile(const fs::path& file) const {
    std::error_code ec;
    return IsRealFolder(file.parent_path()) && fs::symlink_status(file, ec).type() == fs::file_type::regular;
}

std::optional<double> CreativeCache::AgeHours(const fs::path& file) {
    // The write time stands for the creation time: a creative is only ever
    // written whole, by the rename that puts it in place.
    std::error_code ec;
    const auto written = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    const auto age = fs::file_time_type::clock::now() - written;
    // The 3600-second ratio gives fractional hours: 90 minutes reads as 1.5.
    return std::chrono::duration<double, std::ratio<3600>>(age).count();
}

engine::Status CreativeCache::Store(std::string_view link, std::span<const std::byte> bytes) const {
    auto file = ResolveLink(link);
    if (!file) return engine::Failure("the link is not a cache path");
    const fs::path folder = file->parent_path();
    std::error_code ec;
    const auto status = fs::symlink_status(folder, ec);
    if (status.type() == fs::file_type::not_found) {
        fs::create_directories(folder, ec);
        if (ec) return engine::Failure("cannot create " + folder.filename().string() + ": " + ec.message());
    }
    // Checked again for new and existing folders alike: a link or plain file already under that
    // name skips the creation above and is refused here.
    if (!IsRealFolder(folder)) return engine::Failure(folder.filename().string() + " is not a folder");
    return engine::WriteFileAtomically(*file,
                                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> CreativeCache::CleanFoldersNotIn(const std::vector<int32_t>& projects) const {
    std::vector<std::string> deleted;
    std::error_code ec;
    fs::directory_iterator entries(root_, ec);
    if (ec) return deleted;
    // Collected first and deleted after the walk, because removing entries during a directory
    // iteration leaves it unspecified what the iterator still returns.
    std::vector<fs::path> stale;
    for (const fs::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const auto id = ReadCanonicalId(name);
        // An empty project list matches nothing, so every real folder named by an id becomes
        // stale.
        if (!id || std::find(projects.begin(), projects.end(), *id) != projects.end()) continue;
        if (!IsRealFolder(entry.path())) continue; // a link named like an id is left, and so is its target
        stale.push_back(entry.path());
    }
    for (const fs::path& folder : stale) {
        // remove_all removes links inside the folder, never what they point to.
        fs::remove_all(folder, ec);
        // A folder that could not be removed completely is left out of the result, and the loop
        // goes on with the next.
        if (!ec) deleted.push_back(folder.filename().string());
    }
    return deleted;
}

} // namespace Tamberworks::TamberAds
