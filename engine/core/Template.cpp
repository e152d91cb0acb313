#include "engine/core/Template.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

std::shared_ptr<const Template> Template::LoadFrom(const Resources& resources, std::string_view path) {
    std::string problem;
    auto text = resources.LoadText(path, &problem);
    if (!text) {
        if (!problem.empty()) Log::Error(fmt::format("Template '{}' {}", path, problem));
        return nullptr;
    }
    auto parsed = ParseSceneData(*text, path);
    if (!parsed.Scene) {
        Log::Error(parsed.Error);
        return nullptr;
    }
    return std::make_shared<const Template>(std::string(path), std::move(parsed.Scene));
}

} // namespace engine
