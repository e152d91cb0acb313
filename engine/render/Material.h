#pragma once
// What a drawing looks like beyond its mesh: the built-in shader that draws
// it, a colour, and named values that shader reads. A material's value wins
// over the shared value of the same name (Graphics), so one cloud volume can
// say where it is while the wind stays shared. Game code changes values by
// name at run time; scene files write a material inline, as a record:
//
//     "cloudsMaterial": {"Shader": "LayeredClouds", "Color": [1, 1, 1, 0.5],
//                        "Values": [{"Name": "_cloudsScale", "Value": 0.01}]}
//
// Shaders:
//   Lit            the mesh drawers' lit surface; blended when Color's alpha is below 1
//   LayeredClouds  one horizontal slice of a cloud volume, always blended and
//                  seen from both sides: procedural cloud density at the
//                  slice's height within the volume. It reads
//                    _cloudsPosition  the volume's centre height (world y)
//                    _cloudsHeight    the volume's height parameter; the slices
//                                     span half of it around the centre
//                    _cloudsScale     noise features per world unit (default 0.02)
//                    _cloudsCoverage  0 clear .. 1 overcast (default 0.5)
//                    _cloudsOpacity   one slice's most opacity (default 0.2)
//                    _cloudsSpeed     drift in units per second along the wind (default 2)
//                  and Color tints it.

#include "engine/assets/EnumNames.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class MaterialShader { Lit, LayeredClouds };

struct MaterialValue {
    std::string Name;
    float Value = 0.0f;

    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Value", Value);
    }
};

struct Material {
    MaterialShader Shader = MaterialShader::Lit;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<MaterialValue> Values;

    // Sets the value of that name, adding it when the material has none.
    void SetFloat(std::string_view name, float value);
    // The value of that name, or none.
    const float* FindFloat(std::string_view name) const;
    float Float(std::string_view name, float fallback = 0.0f) const;
    // Drawn after the opaque surfaces, composited far to near.
    bool IsBlended() const;

    template <class V> void Fields(V& v) {
        v("Shader", Shader);
        v("Color", Color);
        v("Values", Values);
    }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::MaterialShader, ENGINE_ENUM_VALUE(Lit), ENGINE_ENUM_VALUE(LayeredClouds))
