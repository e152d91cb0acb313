#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either
// the old contents or the new, never a torn or empty file: the text goes to a
// temporary file in the same folder, is flushed to disk, renamed over the
// target, and the folder is flushed so the rename itself survives power loss.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Returns an empty string on success, else why it failed (the old file is intact).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

} // namespace engine
