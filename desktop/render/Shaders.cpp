#include "desktop/render/Shaders.h"

namespace desktop {

glm::vec4 GlobalDefault(std::string_view name) {
    if (name == "_SceneTint") return glm::vec4(1.0f);
    return glm::vec4(0.0f);
}

namespace shaders {

const char* const LitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in mat4 a_Model;
uniform mat4 u_ViewProjection;
uniform vec2 u_Tiling;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
#ifdef SHADOWS
uniform mat4 u_ShadowMatrix;
out vec3 v_Shadow;
#endif
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    // The inverse transpose keeps normals square to their surface under non-uniform scale.
    v_Normal = transpose(inverse(mat3(a_Model))) * a_Normal;
    v_World = world.xyz;
    v_Uv = a_Uv * u_Tiling;
#ifdef SHADOWS
    v_Shadow = (u_ShadowMatrix * world).xyz;
#endif
    gl_Position = u_ViewProjection * world;
}
)";

const char* const LitFragment = R"(
precision highp float;
in vec3 v_World;
in vec3 v_Normal;
in vec2 v_Uv;
uniform vec4 u_Color;
uniform sampler2D u_Texture;
uniform vec3 u_Eye;
uniform vec3 u_LightDirection; // the way the light travels
uniform vec3 u_LightColor;     // colour times intensity; black without a light
uniform vec3 u_Ambient;
uniform vec3 u_FogColor;
uniform vec3 u_Fog;            // start, 1 / (end - start), 1 when on
uniform vec4 _SceneTint;
#ifdef SHADOWS
in vec3 v_Shadow;
uniform highp sampler2DShadow u_ShadowMap;
#endif
out vec4 o_Color;
void main() {
    vec3 normal = normalize(v_Normal);
    float direct = max(dot(normal, -u_LightDirection), 0.0);
#ifdef SHADOWS
    if (direct > 0.0 && all(greaterThan(v_Shadow, vec3(0.0))) && all(lessThan(v_Shadow, vec3(1.0))))
        direct *= texture(u_ShadowMap, vec3(v_Shadow.xy, v_Shadow.z - 0.0015));
#endif
    vec4 base = u_Color * texture(u_Texture, v_Uv);
    vec3 colour = base.rgb * (u_Ambient + u_LightColor * direct);
    float fog = clamp((distance(v_World, u_Eye) - u_Fog.x) * u_Fog.y, 0.0, 1.0) * u_Fog.z;
    o_Color = vec4(mix(colour, u_FogColor, fog), base.a) * _SceneTint;
}
)";

const char* const DepthVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 3) in mat4 a_Model;
uniform mat4 u_ViewProjection;
void main() {
    gl_Position = u_ViewProjection * (a_Model * vec4(a_Position, 1.0));
}
)";

const char* const DepthFragment = R"(
precision mediump float;
void main() {}
)";

// One triangle covering the screen at the far plane; the ray through each
// corner is linear across the screen, so interpolating it is exact.
const char* const SkyVertex = R"(
uniform mat3 u_CameraRotation;
uniform vec2 u_TanHalf; // tangent of half the field of view, across and up
out vec3 v_Ray;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_Ray = u_CameraRotation * vec3(corner * u_TanHalf, 1.0);
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
precision highp float;
in vec3 v_Ray;
out vec4 o_Color;
#ifdef SKY_TEXTURE
uniform sampler2D u_Sky;
void main() {
    vec3 d = normalize(v_Ray);
    vec2 uv = vec2(atan(d.x, d.z) * 0.15915494 + 0.5, asin(clamp(d.y, -1.0, 1.0)) * 0.31830989 + 0.5);
    // One level only: the wrap of the longitude would pick a tiny mip level along the seam.
    o_Color = vec4(textureLod(u_Sky, uv, 0.0).rgb, 1.0);
}
#else
uniform vec3 u_Top;
uniform vec3 u_Horizon;
uniform vec3 u_Ground;
void main() {
    float e = normalize(v_Ray).y;
    vec3 c = e >= 0.0 ? mix(u_Horizon, u_Top, sqrt(e)) : mix(u_Horizon, u_Ground, sqrt(-e));
    o_Color = vec4(c, 1.0);
}
#endif
)";

const char* const UiVertex = R"(
layout(location = 0) in vec2 a_Position; // pixels, origin at the lower left
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_PixelToClip;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position * u_PixelToClip - 1.0, 0.0, 1.0);
}
)";

const char* const UiFragment = R"(
precision mediump float;
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    o_Color = v_Color * texture(u_Texture, v_Uv);
}
)";

} // namespace shaders
} // namespace desktop
