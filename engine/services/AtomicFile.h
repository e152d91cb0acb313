#pragma once
// Replacing a file so that a crash or a full disk at any moment leaves either
// the old contents or the new, never a torn or empty file: the text goes to a
// temporary file in the same folder, is flushed to disk, renamed over the
// target, and the folder is flushed so the rename itself survives power loss.

#include "engine/base/Status.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Fails with the reason the file could not be replaced. *replaced (when
// given) says whether the new contents took the file's place: a failure
// before the rename leaves the old file intact; a failure to flush the folder
// after it leaves the new file in place but not known to survive a power cut,
// and is a failure too. A file system that cannot flush folders at all
// (EINVAL) is not an error: it offers nothing more durable.
Status WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                           bool* replaced = nullptr);

} // namespace engine
