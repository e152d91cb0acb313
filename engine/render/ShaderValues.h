#pragma once
// Values every built-in shader may read, set by name: floats and vec4s
// (the wind, the scene tint, the cloud values) and keywords (bool uniforms,
// on while the flag is on). The graphics module owns one set (Graphics.h
// lists the names the built-in shaders read); a frame description points at
// it, so a backend sets each program's uniforms from it by name.

#include <glm/vec4.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class ShaderValues {
public:
    void SetFloat(std::string_view name, float value);
    void SetVector(std::string_view name, const glm::vec4& value);
    float Float(std::string_view name, float fallback = 0.0f) const;
    glm::vec4 Vector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasFloat(std::string_view name) const;
    bool HasVector(std::string_view name) const;
    // Changes whenever a float or vector does, so a backend can skip unchanged frames.
    unsigned Revision() const { return revision_; }

    void TurnOn(std::string_view keyword);
    void TurnOff(std::string_view keyword);
    bool IsOn(std::string_view keyword) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> vectors_;
    std::set<std::string, std::less<>> keywords_;
    unsigned revision_ = 0;
};

} // namespace engine
