#pragma once
// The lit 3D passes: the shadow map from the directional light (High
// quality), the opaque surfaces (Lambert lighting from the light, ambient,
// optional texture, linear fog, the _SceneTint global, wind sway, grass
// fading out at its render distance) and the blended ones, farthest first,
// whatever draws them: lit meshes here, cloud slices (CloudSlices) and
// canvases in the world (WorldCanvasPass). Every mesh drawer and queued
// draw is one draw; every instanced one one instanced draw.
//
// Shadows cover a sphere around the first ShadowDistance units of the camera's
// view; beyond it surfaces are lit as if unshadowed.

#include "desktop/render/CloudSlices.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/SceneGather.h"
#include "desktop/render/WorldCanvasPass.h"

#include <epoxy/gl.h>

#include <string>

namespace desktop {

class ScenePasses {
public:
    ScenePasses() = default;
    ~ScenePasses();
    ScenePasses(const ScenePasses&) = delete;
    ScenePasses& operator=(const ScenePasses&) = delete;

    bool Initialize(std::string* error);

    // Draws the casters into the shadow map; false (and nothing drawn) when
    // the frame has no light that casts shadows.
    bool RenderShadows(const FrameScene& scene, int mapSize, RenderStats& stats);
    // Into the bound framebuffer, whose depth buffer is cleared.
    void RenderOpaque(const FrameScene& scene, bool shadowed, RenderStats& stats);
    // Every blended draw in its order, each with its own program.
    void RenderTransparent(const FrameScene& scene, bool shadowed, CloudSlices& clouds,
                           WorldCanvasPass& canvases, RenderStats& stats);

    static constexpr float ShadowDistance = 40.0f;

private:
    struct Lit {
        GlProgram Program;
        GLint ViewProjection = -1, Tiling = -1, Color = -1, Texture = -1, Eye = -1, LightDirection = -1,
              LightColor = -1, Ambient = -1, FogColor = -1, Fog = -1, ShadowMatrix = -1, ShadowMap = -1,
              Time = -1, Sway = -1;
    };
    // What the lit program was last given, so runs of alike draws set nothing.
    struct LitState {
        GLuint Texture = ~0u;
        glm::vec4 Color{-1.0f};
        glm::vec2 Tiling{-1.0f};
        int Sway = -1;
    };
    bool BuildLit(Lit& lit, bool shadows, std::string* error);
    const Lit& Begin(const FrameScene& scene, bool shadowed);
    void DrawLit(const Lit& lit, const Draw& draw, LitState& state, RenderStats& stats);
    void EnsureShadowMap(int size);

    Lit plain_;
    Lit shadowed_;
    GlProgram depth_;
    GLint depthViewProjection_ = -1, depthTime_ = -1, depthSway_ = -1;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    glm::mat4 shadowMatrix_{1.0f};
};

// Issues one draw of `draw` with the bound program, counting it.
void IssueDraw(const Draw& draw, RenderStats& stats);

} // namespace desktop
