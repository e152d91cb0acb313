#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

Resources::Resources(std::filesystem::path assetsRoot) : root_(std::move(assetsRoot)) {}

bool Resources::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
    if (path.find('\0') != std::string_view::npos) return false;
    for (const auto& part : std::filesystem::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::filesystem::path>
Resources::Find(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) const {
    if (!IsSafeRelativePath(resourcePath)) return std::nullopt;
    const auto base = ResourcesRoot() / std::string(resourcePath);
    std::error_code ec;
    for (auto extension : extensions) {
        auto candidate = base;
        candidate += std::string(extension);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) const {
    auto file = Find(resourcePath, {".json"});
    if (!file) return std::nullopt;
    return ReadFileText(*file);
}

std::optional<std::string> Resources::LoadAssetText(std::string_view relativePath) const {
    if (!IsSafeRelativePath(relativePath)) return std::nullopt;
    return ReadFileText(root_ / std::string(relativePath));
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

} // namespace engine
