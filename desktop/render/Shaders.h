#pragma once
// The GLSL ES 3.00 sources of the built-in shaders (the version line is added
// when they are built) and the defaults of the global values they declare.
//
// Vertex attributes share fixed locations across every 3D shader so one
// vertex array serves all of them:
//   0 position, 1 normal, 2 texture coordinate, 3..6 the model matrix
// (per instance for instanced draws, a constant attribute otherwise).

#include <glm/vec4.hpp>

#include <string_view>

namespace desktop {

namespace attribute {
inline constexpr unsigned Position = 0;
inline constexpr unsigned Normal = 1;
inline constexpr unsigned Uv = 2;
inline constexpr unsigned Model = 3; // four columns: 3, 4, 5, 6
inline constexpr unsigned UiPosition = 0;
inline constexpr unsigned UiUv = 1;
inline constexpr unsigned UiColor = 2;
} // namespace attribute

namespace shaders {
// Prepended to the shaders that use it: value noise in 0..1 (ValueNoise(vec2)).
extern const char* const ValueNoise;
// Prepended (after ValueNoise) to LitVertex and DepthVertex: the wind's bend of swaying meshes.
extern const char* const WindSway;
extern const char* const LitVertex;
extern const char* const LitFragment; // "#define SHADOWS 1" for the shadowed variant
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment; // "#define SKY_TEXTURE 1" for the panorama variant
extern const char* const CloudVertex;
extern const char* const CloudFragment; // after ValueNoise
extern const char* const WorldUiVertex; // with UiFragment
extern const char* const UiVertex;
extern const char* const UiFragment;
} // namespace shaders

// The value a shared uniform has while neither the game nor the draw's
// material has set it (a float takes the x component).
glm::vec4 GlobalDefault(std::string_view name);

} // namespace desktop
