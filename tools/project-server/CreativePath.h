#pragma once
// Creative links have one shape, "<game id>/<file name>", and every path the
// server reads or writes under the creatives folder is built from a link that
// passed this check: digits for the folder; letters, digits, ".", "-" and "_"
// for the name, which may not start with a dot. That rules out "..", absolute
// paths, backslashes, NUL bytes, empty segments and hidden files by
// construction rather than by a list of bad patterns.

#include "engine/base/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace project_server {

inline constexpr size_t kMaxCreativeFileName = 100;

// Fails, saying why, when `name` may not be a creative's file name.
engine::Status CheckFileName(std::string_view name);

struct CreativeLink {
    int32_t Game = 0;
    std::string FileName;
    std::string Text() const { return std::to_string(Game) + "/" + FileName; }
};

// The parts of a link, or a failure with the reason.
engine::Result<CreativeLink> ParseCreativeLink(std::string_view link);

} // namespace project_server
