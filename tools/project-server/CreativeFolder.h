#pragma once
// The folder the creative files live in: "<folder>/<game id>/<file name>",
// exactly the links the game is given. Every path is built from a checked
// link and confirmed to lie inside the folder after links on disk are
// resolved, so neither a crafted request nor a planted symbolic link reaches
// a file elsewhere. A file is written beside its final name as
// ".NAME.part-PID" and renamed into place.

#include "tools/project-server/CreativePath.h"

#include "engine/base/Status.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace project_server {

class CreativeFolder {
public:
    // Creates the folder when missing, and removes the partial files that
    // processes killed while storing left behind.
    explicit CreativeFolder(std::filesystem::path root);

    // Writes the bytes as the game's file (replacing an older one whole: a
    // reader sees the old file or the new, never half of one); its link.
    // Throws std::runtime_error for a bad name or a failed write.
    std::string Store(int32_t game, std::string_view fileName, std::string_view bytes);

    // The file of a link when the link is well formed and the file is a
    // regular file inside the folder; else a failure with the reason.
    engine::Result<std::filesystem::path> Locate(std::string_view link) const;

    const std::filesystem::path& Root() const { return root_; }
    // How many partial files of gone processes the constructor removed.
    size_t RemovedPartials() const { return removedPartials_; }

private:
    void RemoveStalePartials();

    std::filesystem::path root_; // absolute, symbolic links resolved
    size_t removedPartials_ = 0;
};

// "image/png", "video/mp4", ... by the file's extension.
std::string CreativeContentType(const std::filesystem::path& file);

} // namespace project_server
