#pragma once
// Resources by path: "Tamberworks/Playframe/PFKSettings" names a file under
// <assets>/Resources/ whose extension the caller does not give. A path that
// names no file is a missing resource and reads as none; nothing is logged,
// because callers such as settings records fall back to defaults on purpose.
//
// Paths are confined to the resources folder: "..", absolute paths and
// backslashes are refused, so a path taken from data can never reach a file
// outside it.
//
// Files are read whole only when they are regular files (a FIFO would block
// the reader until something writes to it), and files read as records (JSON
// resources, the save, preferences, settings) only up to RecordFileLimit.

#include "engine/base/Status.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The most a file read as a record may hold. The game's records are a few
// kilobytes (a save with thousands of characters, a few hundred); a larger
// one was not written by the game, and reading it whole would cost memory
// and seconds out of all proportion.
inline constexpr std::uintmax_t RecordFileLimit = 4 * 1024 * 1024;
inline constexpr std::uintmax_t NoFileLimit = UINTMAX_MAX;

enum class FileProblem {
    Missing,    // nothing at the path
    NotRegular, // a folder, a FIFO, a device or a socket
    TooLarge,   // more bytes than the caller's limit
    Unreadable, // the file is there but opening or reading it failed (I/O, permissions, descriptors)
};

// A file's text, or what is wrong with it, said of the file: "is a FIFO, not
// a regular file", "cannot be read: Input/output error".
using FileRead = Result<std::string, FileProblem>;

class Resources {
public:
    explicit Resources(std::filesystem::path assetsRoot = {});

    const std::filesystem::path& AssetsRoot() const { return root_; }
    std::filesystem::path ResourcesRoot() const { return root_ / "Resources"; }

    // The file a resource path names, trying each extension in turn.
    std::optional<std::filesystem::path> Find(std::string_view resourcePath,
                                              std::initializer_list<std::string_view> extensions) const;

    // Text of a JSON resource ("<path>.json"). A path that names no file (or
    // reaches outside the folder) fails as Missing, which callers treat as
    // "use the defaults"; any other problem (too large, an I/O error) says why.
    FileRead LoadText(std::string_view resourcePath) const;

    // Text of a file given relative to the assets root ("scenes/Sample.json"),
    // failing as for LoadText. No size limit: these are the game's own files
    // (scenes, fonts).
    FileRead LoadAssetText(std::string_view relativePath) const;

    static bool IsSafeRelativePath(std::string_view path);

private:
    std::filesystem::path root_;
};

// The whole contents of a regular file of at most `limit` bytes.
FileRead ReadWholeFile(const std::filesystem::path& file, std::uintmax_t limit);

// The same as text, or none whatever the problem.
std::optional<std::string> ReadFileText(const std::filesystem::path& file,
                                        std::uintmax_t limit = RecordFileLimit);

} // namespace engine
