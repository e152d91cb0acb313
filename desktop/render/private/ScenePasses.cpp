/*
 * Draws a frame's queued items in three passes: casters into a depth texture seen from the light,
 * then opaque items, then blended ones. RenderShadows leaves shadowMatrix_ and the shadow map for
 * the lit draws, where Begin loads a program's per-frame uniforms and DrawLit sends only what
 * differs from the previous item. Meshes and cloud slices end in IssueDraw, which also counts
 * them. The passes set the depth, blend and cull state they need, but the colour passes leave
 * framebuffer and viewport to the caller.
 */
#include "desktop/render/private/ScenePasses.h"

#include "desktop/render/Shaders.h"
#include "engine/render/ShaderValues.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>

namespace desktop {

// Zero instances means a single draw placed by `model`; otherwise the matrices come from the
// buffer and `model` is ignored.
void IssueDraw(const GlDraw& draw, const glm::mat4& model, RenderStats& stats) {
    glBindVertexArray(draw.Array);
    if (draw.InstanceBuffer) {
        // Queued instanced draws share one buffer: point the matrix columns at this draw's part.
        glBindBuffer(GL_ARRAY_BUFFER, draw.InstanceBuffer);
        // With an offset of 640 the columns start at 640, 656, 672 and 688. The pointers take the
        // buffer bound just above; enabling the attributes and divisor 1 must already be in the
        // array, as MakeInstancedArray sets them.
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttribPointer(attribute::Model + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                                  ByteOffset(draw.InstanceOffset + sizeof(glm::vec4) * column));
    }
    if (draw.Instances == 0) {
        // The mesh's own vertex array leaves the matrix attribute as a constant.
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttrib4fv(attribute::Model + column,
                              glm::value_ptr(model[static_cast<int>(column)]));
        glDrawElements(GL_TRIANGLES, draw.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr);
        stats.Triangles += draw.Mesh->Triangles;
    } else {
        glDrawElementsInstanced(GL_TRIANGLES, draw.Mesh->IndexCount, GL_UNSIGNED_INT, nullptr,
                                draw.Instances);
        // A 12-triangle mesh with 50 instances adds 600 triangles but one draw call.
        stats.Triangles += draw.Mesh->Triangles * draw.Instances;
    }
    ++stats.DrawCalls;
}

ScenePasses::~ScenePasses() {
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool ScenePasses::BuildLit(Lit& lit, bool shadows, std::string* error) {
    const std::string vertex = std::string(shaders::ValueNoise) + shaders::WindSway + shaders::LitVertex;
    if (!lit.Program.Build(shadows ? "lit (shadowed)" : "lit", vertex.c_str(), shaders::LitFragment,
                           shadows ? "#define SHADOWS 1\n" : "", error))
        return false;
    const GlProgram& p = lit.Program;
    lit.ViewProjection = p.Location("u_ViewProjection");
    lit.Tiling = p.Location("u_Tiling");
    lit.Color = p.Location("u_Color");
    lit.Texture = p.Location("u_Texture");
    lit.Eye = p.Location("u_Eye");
    lit.LightDirection = p.Location("u_LightDirection");
    lit.LightColor = p.Location("u_LightColor");
    lit.Ambient = p.Location("u_Ambient");
    lit.FogColor = p.Location("u_FogColor");
    lit.Fog = p.Location("u_Fog");
    lit.ShadowMatrix = p.Location("u_ShadowMatrix");
    lit.ShadowMap = p.Location("u_ShadowMap");
    lit.Time = p.Location("u_Time");
    lit.Sway = p.Location("u_Sway");
    p.Use();
    glUniform1i(lit.Texture, 0);
    if (lit.ShadowMap >= 0) glUniform1i(lit.ShadowMap, 1);
    return true;
}

bool ScenePasses::Initialize(std::string* error) {
    if (!BuildLit(plain_, false, error) || !BuildLit(shadowed_, true, error)) return false;
    // Shares the sway source with the lit programs, so a shadow can follow its mesh given the same
    // time and sway.
    const std::string depthVertex = std::string(shaders::ValueNoise) + shaders::WindSway + shaders::DepthVertex;
    if (!depth_.Build("shadow depth", depthVertex.c_str(), shaders::DepthFragment, "", error)) return false;
    depthViewProjection_ = depth_.Location("u_ViewProjection");
    depthTime_ = depth_.Location("u_Time");
    depthSway_ = depth_.Location("u_Sway");
    return true;
}

// Reallocates only when the size changes, keeping the same texture and framebuffer names.
void ScenePasses::EnsureShadowMap(int size) {
    if (shadowTexture_ && shadowSize_ == size) return;
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Comparison sampling with linear filtering gives a 2x2 soft edge for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns a comparison instead of a depth: with 0.4 stored, a reference of 0.3
    // passes as lit and 0.5 fails as shadowed.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // With no colour attachment there is nothing to draw to or read from, and some GL versions
    // call the framebuffer incomplete unless both are turned off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    shadowSize_ = size;
}

// False means the map and shadowMatrix_ were not refreshed for this frame. True leaves the shadow
// framebuffer and its viewport bound, so the caller must bind the view again before the colour
// passes.
bool ScenePasses::RenderShadows(const engine::RenderFrame& frame, SceneUploads& uploads, RenderStats& stats) {
    if (!frame.Shadowed) return false;
    const int mapSize = frame.Quality.ShadowMapSize;
    EnsureShadowMap(mapSize);
    const glm::mat4& lightViewProjection = frame.ShadowViewProjection;
    // Maps clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth: -1 becomes
    // -0.5 + 0.5 = 0, and 1 becomes 1. The scale stands on the right so that it applies first.
    const glm::mat4 toTexture =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = toTexture * lightViewProjection;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, mapSize, mapSize);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE); // one-sided planes still cast
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask, so writing must be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the light, more on steep slopes, so a lit surface does not
    // shade itself through rounding.
    glPolygonOffset(2.0f, 4.0f);
    depth_.Use();
    depth_.ApplyGlobals(*frame.Shared);
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(depthTime_, frame.Time);
    int sway = -1;
    for (const engine::DrawItem& item : frame.Casters) {
        if (static_cast<int>(item.Sway) != sway) {
            sway = static_cast<int>(item.Sway);
            glUniform1i(depthSway_, sway);
        }
        IssueDraw(uploads.Resolve(item), item.Model, stats);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    return true;
}

// Leaves the program in use and unit 0 active, as DrawLit expects. With `shadowed`, RenderShadows
// must have run first.
const ScenePasses::Lit& ScenePasses::Begin(const engine::RenderFrame& frame, bool shadowed) {
    const Lit& lit = shadowed ? shadowed_ : plain_;
    lit.Program.Use();
    lit.Program.ApplyGlobals(*frame.Shared);
    glUniformMatrix4fv(lit.ViewProjection, 1, GL_FALSE, glm::value_ptr(frame.Camera.ViewProjection));
    glUniform3fv(lit.Eye, 1, glm::value_ptr(frame.Camera.Eye));
    glUniform1f(lit.Time, frame.Time);
    glUniform3fv(lit.LightDirection, 1, glm::value_ptr(frame.Light.Direction));
    glUniform3fv(lit.LightColor, 1, glm::value_ptr(frame.Light.Color));
    const engine::EnvironmentSettings& env = frame.Environment;
    glUniform3fv(lit.Ambient, 1, glm::value_ptr(glm::vec3(env.AmbientColor)));
    glUniform3fv(lit.FogColor, 1, glm::value_ptr(glm::vec3(env.FogColor)));
    // The second fog value is the inverse range: fog from 20 to 120 gives 0.01. An empty or
    // reversed range takes 1e4, a near-instant step that avoids dividing by zero.
    const float range = env.FogEnd - env.FogStart;
    glUniform3f(lit.Fog, env.FogStart, range > 1e-4f ? 1.0f / range : 1e4f, env.FogEnabled ? 1.0f : 0.0f);
    if (shadowed) {
        glUniformMatrix4fv(lit.ShadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
    }
    return lit;
}

// A match with `state` skips the GL call, so `state` must describe the program and texture bound
// now; each Begin is paired with a fresh LitState.
void ScenePasses::DrawLit(const Lit& lit, const engine::DrawItem& item, const GlDraw& draw, GLuint texture,
                          LitState& state, RenderStats& stats) {
    if (texture != state.Texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        state.Texture = texture;
    }
    if (item.Color != state.Color) {
        glUniform4fv(lit.Color, 1, glm::value_ptr(item.Color));
        state.Color = item.Color;
    }
    if (item.Tiling != state.Tiling) {
        glUniform2fv(lit.Tiling, 1, glm::value_ptr(item.Tiling));
        state.Tiling = item.Tiling;
    }
    if (static_cast<int>(item.Sway) != state.Sway) {
        state.Sway = static_cast<int>(item.Sway);
        glUniform1i(lit.Sway, state.Sway);
    }
    IssueDraw(draw, item.Model, stats);
}

void ScenePasses::RenderOpaque(const engine::RenderFrame& frame, bool shadowed, SceneUploads& uploads,
                               TextureCache& textures, RenderStats& stats) {
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // View space is left-handed (see engine/render/Camera.h), which mirrors
    // the outward winding of the meshes: their front faces turn clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    const Lit& lit = Begin(frame, shadowed);
    LitState state;
    for (const engine::DrawItem& item : frame.Opaque)
        DrawLit(lit, item, uploads.Resolve(item), textures.Get(item.Picture), state, stats);
}

// Items are drawn in queue order and nothing is sorted here, so the list must already be in
// blending order.
void ScenePasses::RenderTransparent(const engine::RenderFrame& frame, bool shadowed, SceneUploads& uploads,
                                    TextureCache& textures, CloudSlices& clouds, WorldCanvasPass& canvases,
                                    RenderStats& stats) {
    if (frame.Blended.empty()) return;
    glEnable(GL_BLEND);
    // Alpha takes ONE as its source factor so that coverage adds up: 0.5 over an opaque 1 stays 1,
    // where SRC_ALPHA would give 0.25 + 0.5 = 0.75. The cloud target's alpha depends on this too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Tested but not written, so a blended surface does not hide one drawn after it.
    glDepthMask(GL_FALSE);
    glFrontFace(GL_CW);
    // Consecutive draws of one kind keep their program; a change of kind starts it again.
    using engine::DrawSurface;
    DrawSurface current = DrawSurface::Lit;
    bool begun = false;
    const Lit* lit = nullptr;
    LitState state;
    for (const engine::DrawItem& item : frame.Blended) {
        // Lit, Clouds, Clouds, Lit makes three runs. `begun` forces the first, which could
        // otherwise match the initial Lit and skip its setup.
        if (!begun || item.Kind != current) {
            // The cloud layer has to land on the view before the next item is drawn, and End also
            // rebinds the view's framebuffer.
            if (begun && current == DrawSurface::Clouds) clouds.End();
            current = item.Kind;
            begun = true;
            // Slices are seen from below and canvases from behind; lit meshes keep their culling.
            if (current == DrawSurface::Lit)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
            if (current == DrawSurface::Lit) {
                lit = &Begin(frame, shadowed);
                // Other kinds may have bound another texture since the last lit run, so what was
                // remembered no longer holds.
                state = LitState{};
            } else if (current == DrawSurface::Clouds) {
                clouds.Begin(frame);
            } else {
                canvases.Begin(frame);
            }
        }
        if (current == DrawSurface::Lit)
            DrawLit(*lit, item, uploads.Resolve(item), textures.Get(item.Picture), state, stats);
        else if (current == DrawSurface::Clouds)
            clouds.Draw(frame, item, uploads.Resolve(item), stats);
        else
            canvases.Draw(item, stats);
    }
    // A cloud run that reaches the end of the list has no change of kind to close it.
    if (current == DrawSurface::Clouds) clouds.End();
    // If the mask stayed off, a later depth clear would do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

} // namespace desktop
