/*
 * Keeps a material's named floats in a list searched from the front, where SetFloat overwrites a
 * match before it thinks of adding.
 */
#include "engine/render/Material.h"

namespace engine {

void Material::SetFloat(std::string_view name, float value) {
    for (MaterialValue& entry : Values) {
        if (entry.Name == name) {
            entry.Value = value;
            return;
        }
    }
    Values.push_back({std::string(name), value});
}

// Use the pointer before the next SetFloat: adding an entry may move the list's storage.
const float* Material::FindFloat(std::string_view name) const {
    for (const MaterialValue& entry : Values)
        if (entry.Name == name) return &entry.Value;
    return nullptr;
}

float Material::Float(std::string_view name, float fallback) const {
    const float* value = FindFloat(name);
    return value ? *value : fallback;
}

bool Material::IsBlended() const {
    return Shader == MaterialShader::LayeredClouds || Color.a < 1.0f;
}

} // namespace engine
