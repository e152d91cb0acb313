/*
 * Stores named floats, vectors and keywords in separate containers, so one name can hold both a
 * float and a vector. Setting a value overwrites or adds its entry and advances the revision;
 * reading a missing name returns the caller's fallback and adds nothing.
 */
#include "engine/render/ShaderValues.h"

namespace engine {

void ShaderValues::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
    // Advances even when the same value is set again.
    ++revision_;
}

void ShaderValues::SetVector(std::string_view name, const glm::vec4& value) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), value);
    else
        it->second = value;
    ++revision_;
}

float ShaderValues::Float(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 ShaderValues::Vector(std::string_view name, const glm::vec4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

// Tells an unset name from one holding 0, which Float with its fallback at 0 cannot.
bool ShaderValues::HasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

bool ShaderValues::HasVector(std::string_view name) const {
    return vectors_.find(name) != vectors_.end();
}

void ShaderValues::TurnOn(std::string_view keyword) {
    // Presence means on, with no counting: two TurnOn calls are undone by one TurnOff.
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

void ShaderValues::TurnOff(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool ShaderValues::IsOn(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

} // namespace engine
