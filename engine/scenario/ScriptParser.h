#pragma once
// Reads a scenario script. The whole text is checked before anything runs:
// every invalid line is reported with its number and why, so a typo on line 40
// is found without playing through the first 39 lines. Checks that need the
// running game (does the object, scene or method exist) happen when the step runs.

#include "engine/scenario/Script.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scenario {

struct ScriptError {
    int Line = 0; // 0: the file itself (unreadable)
    std::string Message;
};

struct ParseResult {
    Script Value;
    std::vector<ScriptError> Errors;
    bool Ok() const { return Errors.empty(); }
};

ParseResult ParseScript(std::string_view text);
ParseResult LoadScript(const std::filesystem::path& file);

// Whether a script names a file acceptably: a relative path that stays inside
// its folder (the data folder, or the working folder for screenshots).
// Scripts may come from anyone; their file steps must not read or rewrite
// files elsewhere.
bool IsDataFileName(std::string_view name);

} // namespace engine::scenario
