/*
 * Reads and parses a scene-format file into a shared, read-only template, giving null when either
 * step fails.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<const Template> Template::LoadFrom(const Resources& resources, std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text) {
        // A missing file gives null without a log entry; other read failures are logged.
        if (!text.FailedAs(FileProblem::Missing))
            Log::Error(fmt::format("Template '{}' {}", path, text.Reason()));
        return nullptr;
    }
    auto parsed = ParseSceneData(*text, path);
    if (!parsed) {
        Log::Error(parsed.Reason());
        return nullptr;
    }
    return std::make_shared<const Template>(std::string(path), std::move(parsed).Value());
}

} // namespace engine
