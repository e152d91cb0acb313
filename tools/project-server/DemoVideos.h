#pragma once
// The demo's short videos, made at seeding time by the ffmpeg program (a
// sliding square in the game's accent colour over its sky colour, three
// seconds, H.264 in MP4). Without ffmpeg the demo has no videos.

#include "tools/project-server/DemoPictures.h"

#include "engine/base/Status.h"

#include <filesystem>
#include <optional>
#include <string>

namespace project_server {

// The MP4's bytes, or a failure with the reason (what ffmpeg said, when it said anything).
engine::Result<std::string> MakeDemoVideo(const std::filesystem::path& ffmpeg, const DemoLook& look,
                                          const std::filesystem::path& scratch);

} // namespace project_server
