/*
 * Turns a resource path into a shared, read-only template in two steps, reading the text and then
 * parsing it; a failure at either step yields null.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<const Template> Template::LoadFrom(const Resources& resources, std::string_view path) {
    std::string problem;
    auto text = resources.LoadText(path, &problem);
    if (!text) {
        // Null text with an empty problem is passed on without a log line, so only the caller can
        // report it.
        if (!problem.empty()) Log::Error(fmt::format("Template '{}' {}", path, problem));
        return nullptr;
    }
    auto parsed = ParseSceneData(*text, path);
    if (!parsed.Scene) {
        Log::Error(parsed.Error);
        return nullptr;
    }
    if (parsed.UsesOldNames)
        Log::Warning(fmt::format("{}: names component types or fields the old way; they are read under "
                                 "their new names (see docs/scene-format.md)",
                                 path));
    return std::make_shared<const Template>(std::string(path), std::move(parsed.Scene));
}

} // namespace engine
