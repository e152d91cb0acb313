#pragma once
// The lit 3D passes: the shadow map from the directional light (High
// quality), the opaque surfaces (Lambert lighting from the light, ambient,
// optional texture, linear fog, the _SceneTint global) and the blended ones. Every
// mesh renderer is one draw; every instanced renderer one instanced draw.
//
// Shadows cover a sphere around the first ShadowDistance units of the camera's
// view; beyond it surfaces are lit as if unshadowed.

#include "desktop/render/GlProgram.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/SceneGather.h"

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
    void RenderTransparent(const FrameScene& scene, bool shadowed, RenderStats& stats);

    static constexpr float ShadowDistance = 40.0f;

private:
    struct Lit {
        GlProgram Program;
        GLint ViewProjection = -1, Tiling = -1, Color = -1, Texture = -1, Eye = -1, LightDirection = -1,
              LightColor = -1, Ambient = -1, FogColor = -1, Fog = -1, ShadowMatrix = -1, ShadowMap = -1;
    };
    bool BuildLit(Lit& lit, bool shadows, std::string* error);
    const Lit& Begin(const FrameScene& scene, bool shadowed);
    void DrawList(const Lit& lit, const std::vector<Draw>& draws, RenderStats& stats);
    void EnsureShadowMap(int size);

    Lit plain_;
    Lit shadowed_;
    GlProgram depth_;
    GLint depthViewProjection_ = -1;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    glm::mat4 shadowMatrix_{1.0f};
};

// Issues one draw of `draw` with the bound program, counting it.
void IssueDraw(const Draw& draw, RenderStats& stats);

} // namespace desktop
