/*
 * Renders each run of cloud slices into a private RGBA texture, then composites that texture onto
 * the view with one triangle. SetViewTarget must come first, since Begin sizes the target from it
 * and End draws back into it. Between those two, Draw only sets per-slice values and issues the
 * mesh. Blending during the slices is whatever the caller set, while Begin switches depth testing
 * off and End switches it back on.
 */
#include "desktop/render/private/CloudSlices.h"

#include "desktop/render/Shaders.h"
#include "desktop/render/private/ScenePasses.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <string>

namespace desktop {
namespace {

// Unit 1 is the lit pass's shadow map.
constexpr GLuint SceneDepthUnit = 2;

// One triangle that covers the view, from the vertex number alone.
const char* const OverlayVertex = R"(
out vec2 v_Uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The half-size target holds premultiplied colour; blending ONE, ONE_MINUS_SRC_ALPHA lays it over.
const char* const OverlayFragment = R"(
precision mediump float;
uniform sampler2D u_Clouds;
in vec2 v_Uv;
out vec4 o_Color;
void main() {
    o_Color = texture(u_Clouds, v_Uv);
}
)";

} // namespace

CloudSlices::~CloudSlices() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

bool CloudSlices::Initialize(std::string* error) {
    const std::string fragment = std::string(shaders::ValueNoise) + shaders::CloudFragment;
    if (!program_.Build("layered clouds", shaders::CloudVertex, fragment.c_str(), "#define SCENE_DEPTH 1\n",
                        error))
        return false;
    viewProjection_ = program_.Location("u_ViewProjection");
    color_ = program_.Location("u_Color");
    time_ = program_.Location("u_Time");
    lightColor_ = program_.Location("u_LightColor");
    ambient_ = program_.Location("u_Ambient");
    depthScale_ = program_.Location("u_DepthScale");
    // glUniform1i writes to the program in use, so Use comes first; the sampler's unit then stays
    // with the program and is not set again.
    program_.Use();
    glUniform1i(program_.Location("u_SceneDepth"), SceneDepthUnit);
    if (!overlay_.Build("cloud overlay", OverlayVertex, OverlayFragment, "", error)) return false;
    overlay_.Use();
    glUniform1i(overlay_.Location("u_Clouds"), 0);
    // The overlay reads no vertex attributes, and an array of its own keeps it off those the last
    // mesh enabled.
    glGenVertexArrays(1, &emptyArray_);
    return true;
}

void CloudSlices::SetViewTarget(GLuint framebuffer, GLuint depthTexture, int width, int height) {
    view_ = framebuffer;
    viewDepth_ = depthTexture;
    viewWidth_ = width;
    viewHeight_ = height;
}

// A new size respecifies the same texture, so the objects are generated only once. The new storage
// is undefined until Begin clears it.
void CloudSlices::EnsureTarget(int width, int height) {
    if (framebuffer_ && width_ == width && height_ == height) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &colorTexture_);
    }
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    width_ = width;
    height_ = height;
}

void CloudSlices::Begin(const engine::RenderFrame& frame) {
    // Rounds up so an odd size is covered, and never reaches zero: 1281 x 720 gives 641 x 360, and
    // 0 x 0 gives 1 x 1.
    EnsureTarget(std::max(1, (viewWidth_ + 1) / 2), std::max(1, (viewHeight_ + 1) / 2));
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
    // From transparent black the caller's blending builds premultiplied colour: two white slices
    // of alpha 0.5 leave 0.5 and then 0.75 in both colour and alpha, which End lays over a view
    // value v as 0.75 + 0.25v.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST); // the shader reads the view's depth itself
    glActiveTexture(GL_TEXTURE0 + SceneDepthUnit);
    glBindTexture(GL_TEXTURE_2D, viewDepth_);
    glActiveTexture(GL_TEXTURE0);

    program_.Use();
    // The true ratio and not a flat 2, because rounding up makes 1281 / 641 slightly less.
    glUniform2f(depthScale_, static_cast<float>(viewWidth_) / static_cast<float>(width_),
                static_cast<float>(viewHeight_) / static_cast<float>(height_));
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.Camera.ViewProjection));
    glUniform1f(time_, frame.Time);
    glUniform3fv(lightColor_, 1, glm::value_ptr(frame.Light.Color));
    glUniform3fv(ambient_, 1, glm::value_ptr(glm::vec3(frame.Environment.AmbientColor)));
}

void CloudSlices::Draw(const engine::RenderFrame& frame, const engine::DrawItem& item, const GlDraw& draw,
                       RenderStats& stats) {
    // Each volume says where it is through its own material's values.
    program_.ApplyGlobals(*frame.Shared, item.Look);
    glUniform4fv(color_, 1, glm::value_ptr(item.Color));
    IssueDraw(draw, item.Model, stats);
}

void CloudSlices::End() {
    glBindFramebuffer(GL_FRAMEBUFFER, view_);
    glViewport(0, 0, viewWidth_, viewHeight_);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    overlay_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // RenderTransparent sets this blend once, before its loop; without putting it back, later lit
    // draws would blend as if premultiplied.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
}

} // namespace desktop
