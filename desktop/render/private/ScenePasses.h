#pragma once
// The lit 3D passes: the shadow map from the directional light (High
// quality), the opaque surfaces (Lambert lighting from the light, ambient,
// optional texture, linear fog, the _SceneTint global, wind sway, grass
// fading out at its render distance) and the blended ones, farthest first,
// whatever draws them: lit meshes here, cloud slices (CloudSlices) and
// canvases in the world (WorldCanvasPass). Every item of the frame is one
// draw; an instanced one one instanced draw. What is drawn, in which order,
// and what casts shadows (engine/render/private/ShadowVolume.h) the frame says.

#include "desktop/render/Renderer.h"
#include "desktop/render/private/CloudSlices.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/SceneUploads.h"
#include "desktop/render/private/TextureCache.h"
#include "desktop/render/private/WorldCanvasPass.h"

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
    bool RenderShadows(const engine::RenderFrame& frame, SceneUploads& uploads, RenderStats& stats);
    // Into the bound framebuffer, whose depth buffer is cleared.
    void RenderOpaque(const engine::RenderFrame& frame, bool shadowed, SceneUploads& uploads,
                      TextureCache& textures, RenderStats& stats);
    // Every blended item in its order, each with its own program.
    void RenderTransparent(const engine::RenderFrame& frame, bool shadowed, SceneUploads& uploads,
                           TextureCache& textures, CloudSlices& clouds, WorldCanvasPass& canvases,
                           RenderStats& stats);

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
    const Lit& Begin(const engine::RenderFrame& frame, bool shadowed);
    void DrawLit(const Lit& lit, const engine::DrawItem& item, const GlDraw& draw, GLuint texture,
                 LitState& state, RenderStats& stats);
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

// Issues one draw of `draw` with the bound program, counting it; a single
// draw is placed by `model`.
void IssueDraw(const GlDraw& draw, const glm::mat4& model, RenderStats& stats);

} // namespace desktop
