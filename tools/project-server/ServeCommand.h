#pragma once
// Serving until the program is asked to stop (SIGINT or SIGTERM).

#include "tools/project-server/ProjectServer.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace project_server {

struct ServeSettings {
    std::string Database;
    std::filesystem::path Creatives;
    ServerOptions Server;
    std::vector<std::string> Faults; // "PATH=SPEC"
    std::optional<std::filesystem::path> AdminTokenFile;
    bool Demo = false;
    std::filesystem::path DemoSettings;
    std::string Ffmpeg = "ffmpeg";
};

int RunServe(ServeSettings settings, std::ostream& out, std::ostream& err);

} // namespace project_server
