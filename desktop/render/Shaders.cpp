#include "desktop/render/Shaders.h"

namespace desktop {

glm::vec4 GlobalDefault(std::string_view name) {
    if (name == "_SceneTint") return glm::vec4(1.0f);
    if (name == "WindDirection") return glm::vec4(1.0f, 0.0f, 0.3f, 0.0f);
    // Unset, grass never fades: a meadow without an environment manager stays whole.
    if (name == "GrassRenderDist") return glm::vec4(1e9f);
    if (name == "_cloudsScale") return glm::vec4(0.02f);
    if (name == "_cloudsCoverage") return glm::vec4(0.5f);
    if (name == "_cloudsOpacity") return glm::vec4(0.2f);
    if (name == "_cloudsSpeed") return glm::vec4(2.0f);
    return glm::vec4(0.0f);
}

namespace shaders {

// Smooth value noise in 0..1 over the plane, one lattice cell per unit, from
// an arithmetic hash (no texture, no sin, so it is the same on every GPU).
const char* const ValueNoise = R"(
precision highp float;
float NoiseHash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float ValueNoise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(NoiseHash(i), NoiseHash(i + vec2(1.0, 0.0)), u.x),
               mix(NoiseHash(i + vec2(0.0, 1.0)), NoiseHash(i + vec2(1.0, 1.0)), u.x), u.y);
}
)";

// The wind's bend of a vertex, shared by the lit and shadow vertex shaders so
// a swaying crown's shadow sways with it. A vertex moves by how high it
// stands in its mesh (squared, so a stem curves) times the mesh's height:
// a steady lean that breathes at WindSpeed, gusts from value noise drifting
// downwind at WindBurstsSpeed (WindBurstsScale units across), and a flutter
// across the wind. Foliage leans a quarter as far as grass.
const char* const WindSway = R"(
uniform float WindPower;
uniform float WindSpeed;
uniform float WindBurstsPower;
uniform float WindBurstsSpeed;
uniform float WindBurstsScale;
uniform float MicroPower;
uniform float MicroSpeed;
uniform float MicroFrequency;
uniform vec4 WindDirection;
uniform float u_Time;
uniform int u_Sway; // 0 still, 1 foliage, 2 grass
vec2 WindHeading() {
    vec2 d = WindDirection.xz;
    return dot(d, d) > 1e-8 ? normalize(d) : vec2(1.0, 0.0);
}
// How hard the wind pushes at a root, in the units of WindPower.
float WindPush(vec3 root) {
    vec2 heading = WindHeading();
    float steady = WindPower * (0.7 + 0.3 * sin(u_Time * WindSpeed + dot(root.xz, vec2(0.37, 0.23))));
    float scale = max(WindBurstsScale, 0.01);
    float gust = WindBurstsPower * ValueNoise((root.xz - heading * u_Time * WindBurstsSpeed) / scale);
    return steady + gust;
}
vec3 Swayed(vec3 world, vec3 localPosition, mat4 model) {
    if (u_Sway == 0) return world;
    float bend = clamp(localPosition.y + 0.5, 0.0, 1.0);
    bend *= bend * length(model[1].xyz);
    vec3 root = model[3].xyz;
    vec2 heading = WindHeading();
    float lean = WindPush(root) * (u_Sway == 1 ? 0.025 : 0.1);
    float flutter = MicroPower * sin(u_Time * MicroSpeed * 6.2831853 + dot(world, vec3(1.0)) * MicroFrequency);
    vec2 across = vec2(-heading.y, heading.x);
    world.xz += (heading * lean + across * flutter * 0.5) * bend;
    return world;
}
)";

const char* const LitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in mat4 a_Model;
uniform mat4 u_ViewProjection;
uniform vec2 u_Tiling;
uniform vec3 u_Eye;
uniform float GrassRenderDist;
out vec3 v_World;
out vec3 v_Normal;
out vec2 v_Uv;
out float v_Fade; // grass: 1 near .. 0 at the render distance
out float v_Wind; // the wind's strength at the root, 0 calm .. 1 strongest, for the debug view
#ifdef SHADOWS
uniform mat4 u_ShadowMatrix;
out vec3 v_Shadow;
#endif
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    world.xyz = Swayed(world.xyz, a_Position, a_Model);
    // The inverse transpose keeps normals square to their surface under non-uniform scale.
    v_Normal = transpose(inverse(mat3(a_Model))) * a_Normal;
    v_World = world.xyz;
    v_Uv = a_Uv * u_Tiling;
    // The push runs from the steady wind's lull to its peak with the strongest gust.
    float least = 0.4 * WindPower, most = WindPower + WindBurstsPower;
    v_Wind = 0.0;
    if (u_Sway != 0 && most > least) v_Wind = clamp((WindPush(a_Model[3].xyz) - least) / (most - least), 0.0, 1.0);
    v_Fade = 1.0;
    if (u_Sway == 2) {
        float range = max(GrassRenderDist, 0.0);
        v_Fade = 1.0 - smoothstep(0.75 * range, range, distance(a_Model[3].xyz, u_Eye));
    }
#ifdef SHADOWS
    v_Shadow = (u_ShadowMatrix * world).xyz;
#endif
    gl_Position = u_ViewProjection * world;
    // A tuft past the render distance is not rasterised at all: every corner lands beyond the far plane.
    if (v_Fade <= 0.0) gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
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
uniform bool _WINDDEBUGVIEW_ON;
uniform highp int u_Sway; // as the vertex stage declares it
in float v_Fade;
in float v_Wind;
#ifdef SHADOWS
in vec3 v_Shadow;
uniform highp sampler2DShadow u_ShadowMap;
#endif
out vec4 o_Color;
// An ordered 4x4 dither: fading grass drops pixels in a fixed pattern, so it
// needs no blending and no sorting.
float Dither(vec2 pixel) {
    ivec2 p = ivec2(mod(pixel, 4.0));
    int index = p.x + 4 * p.y;
    const float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0, 3.0, 11.0, 1.0, 9.0, 15.0,
                                        7.0, 13.0, 5.0);
    return (pattern[index] + 0.5) / 16.0;
}
void main() {
    if (v_Fade < 1.0 && v_Fade < Dither(gl_FragCoord.xy)) discard;
    if (_WINDDEBUGVIEW_ON && u_Sway != 0) {
        o_Color = vec4(mix(vec3(0.1, 0.25, 1.0), vec3(1.0, 0.15, 0.1), v_Wind), 1.0);
        return;
    }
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
    vec4 world = a_Model * vec4(a_Position, 1.0);
    world.xyz = Swayed(world.xyz, a_Position, a_Model);
    gl_Position = u_ViewProjection * world;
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

// One slice of a cloud volume. The density is value noise in three octaves
// over the slice's world position, drifting with the wind; a slice shows it
// above a threshold that rises towards the volume's top and bottom, so the
// stack reads as rounded clouds, thickest in the middle. Higher slices are
// lit brighter; the slice fades out towards its rim so its edge never shows.
const char* const CloudVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in mat4 a_Model;
uniform mat4 u_ViewProjection;
out vec3 v_World;
out vec2 v_Uv;
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Uv = a_Uv;
    gl_Position = u_ViewProjection * world;
}
)";

const char* const CloudFragment = R"(
precision highp float;
in vec3 v_World;
in vec2 v_Uv;
uniform vec4 u_Color;
uniform float u_Time;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float _cloudsPosition;
uniform float _cloudsHeight;
uniform float _cloudsScale;
uniform float _cloudsCoverage;
uniform float _cloudsOpacity;
uniform float _cloudsSpeed;
uniform vec4 WindDirection;
uniform vec4 _SceneTint;
#ifdef SCENE_DEPTH
// Drawn into a smaller target than the view: the view's depth is read here
// instead of tested, at the view's pixel under this one (u_DepthScale: view
// pixels per target pixel).
uniform highp sampler2D u_SceneDepth;
uniform vec2 u_DepthScale;
#endif
out vec4 o_Color;
void main() {
#ifdef SCENE_DEPTH
    ivec2 under = min(ivec2(gl_FragCoord.xy * u_DepthScale), textureSize(u_SceneDepth, 0) - 1);
    if (gl_FragCoord.z >= texelFetch(u_SceneDepth, under, 0).r) discard;
#endif
    // The rim first: past it nothing shows, so the noise is not worth computing.
    float rim = 1.0 - smoothstep(0.3, 0.48, length(v_Uv - 0.5));
    if (rim <= 0.0) discard;
    // 0 at the volume's bottom .. 1 at its top: the slices span half the height parameter.
    float span = max(0.5 * _cloudsHeight, 1e-3);
    float level = clamp((v_World.y - _cloudsPosition) / span + 0.5, 0.0, 1.0);
    vec2 heading = dot(WindDirection.xz, WindDirection.xz) > 1e-8 ? normalize(WindDirection.xz) : vec2(1.0, 0.0);
    vec2 p = (v_World.xz - heading * u_Time * _cloudsSpeed) * _cloudsScale;
    float middle = 1.0 - abs(2.0 * level - 1.0);
    float threshold = 1.0 - clamp(_cloudsCoverage, 0.0, 1.0) * (0.45 + 0.55 * middle);
    // Octave by octave (each noise is below 1): once even the finer octaves at
    // their most could not lift the density over the threshold, nothing shows
    // here, and most of the sky's pixels stop after one or two octaves.
    float octaves = 0.5 * ValueNoise(p);
    if ((octaves + 0.375) / 0.875 <= threshold) discard;
    octaves += 0.25 * ValueNoise(p * 2.03 + 17.0);
    if ((octaves + 0.125) / 0.875 <= threshold) discard;
    float density = (octaves + 0.125 * ValueNoise(p * 4.01 + 31.0)) / 0.875;
    float alpha = smoothstep(threshold, threshold + 0.12, density);
    alpha *= rim;
    alpha *= clamp(_cloudsOpacity, 0.0, 1.0) * u_Color.a;
    if (alpha <= 0.002) discard;
    vec3 light = u_Ambient + u_LightColor;
    vec3 colour = u_Color.rgb * mix(0.72, 1.0, level) * min(light, vec3(1.2));
    o_Color = vec4(colour, alpha) * _SceneTint;
}
)";

// A canvas in the world: its quads are in reference units from its lower-left
// corner, placed by the canvas's matrix (which centres the panel on its object).
const char* const WorldUiVertex = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform mat4 u_Model;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * u_Model * vec4(a_Position, 0.0, 1.0);
}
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
