#pragma once
// Seeds a complete demo: the game's own project (its number, signature and
// platform read from a project settings record, so a game built with that
// record talks to the demo as it is), its record and placements on every
// platform, mediation rows with placeholder keys for the local ad network,
// and three promoted games with store links, promo texts, icons, stills and
// (with ffmpeg) videos. Seeding again refreshes the same rows.

#include "tools/project-server/CreativeFolder.h"
#include "tools/project-server/ProjectStore.h"

#include <filesystem>
#include <iosfwd>
#include <string>

namespace project_server {

struct DemoOptions {
    std::filesystem::path SettingsFile; // the game's project settings record
    std::string Ffmpeg = "ffmpeg";      // a name on PATH or a path
};

struct DemoSummary {
    int32_t ProjectId = 0;
    int Creatives = 0;
    bool Videos = false;
};

// Prints a line per step to `progress`. Throws std::runtime_error when the
// settings record cannot be read or names another signature for a project
// that exists already.
DemoSummary SeedDemo(ProjectStore& store, CreativeFolder& creatives, const DemoOptions& options,
                     std::ostream& progress);

} // namespace project_server
