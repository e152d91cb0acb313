/*
 * Fills the background of the 3D view in one of three modes. ClearColor supplies the colour for
 * the clear before drawing, and Render adds a triangle for the gradient and panorama modes, using
 * the program and uniform locations that Initialize prepared. Render relies on the opaque depth
 * already being in the bound framebuffer.
 */
#include "desktop/render/private/SkyPass.h"

#include "desktop/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

namespace desktop {

SkyPass::~SkyPass() {
    if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

bool SkyPass::Initialize(std::string* error) {
    // Both programs share their sources; the define alone selects the panorama variant.
    if (!gradient_.Build("sky gradient", shaders::SkyVertex, shaders::SkyFragment, "", error)) return false;
    if (!panorama_.Build("sky panorama", shaders::SkyVertex, shaders::SkyFragment, "#define SKY_TEXTURE 1\n",
                         error))
        return false;
    gradientRotation_ = gradient_.Location("u_CameraRotation");
    gradientTanHalf_ = gradient_.Location("u_TanHalf");
    top_ = gradient_.Location("u_Top");
    horizon_ = gradient_.Location("u_Horizon");
    ground_ = gradient_.Location("u_Ground");
    panoramaRotation_ = panorama_.Location("u_CameraRotation");
    panoramaTanHalf_ = panorama_.Location("u_TanHalf");
    // glUniform1i acts on the program in use, so this comes first. The sampler keeps unit 0 from
    // then on, and Render binds the picture there.
    panorama_.Use();
    glUniform1i(panorama_.Location("u_Sky"), 0);
    // The triangle's corners come from gl_VertexID; no attributes to read.
    glGenVertexArrays(1, &emptyArray_);
    return true;
}

glm::vec4 SkyPass::ClearColor(const engine::RenderFrame& frame) {
    // The gradient and panorama modes clear to the horizon colour, which the triangle then draws
    // over.
    return frame.Environment.EffectiveSky() == engine::SkyMode::Color ? frame.Environment.SkyColor
                                                                      : frame.Environment.SkyHorizonColor;
}

void SkyPass::Render(const engine::RenderFrame& frame, TextureCache& textures, RenderStats& stats) {
    const engine::EnvironmentSettings& env = frame.Environment;
    const engine::SkyMode mode = env.EffectiveSky();
    if (mode == engine::SkyMode::Color) return;

    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    // At the far plane the triangle's depth equals the cleared 1.0, so GL_LESS would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    if (mode == engine::SkyMode::Gradient) {
        gradient_.Use();
        glUniformMatrix3fv(gradientRotation_, 1, GL_FALSE, glm::value_ptr(frame.Camera.Rotation));
        glUniform2fv(gradientTanHalf_, 1, glm::value_ptr(frame.Camera.TanHalf));
        glUniform3fv(top_, 1, glm::value_ptr(glm::vec3(env.SkyTopColor)));
        glUniform3fv(horizon_, 1, glm::value_ptr(glm::vec3(env.SkyHorizonColor)));
        glUniform3fv(ground_, 1, glm::value_ptr(glm::vec3(env.GroundColor)));
    } else {
        panorama_.Use();
        glUniformMatrix3fv(panoramaRotation_, 1, GL_FALSE, glm::value_ptr(frame.Camera.Rotation));
        glUniform2fv(panoramaTanHalf_, 1, glm::value_ptr(frame.Camera.TanHalf));
        // Selected before the lookup, since Get may upload a picture and bind it to the active
        // unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, textures.Get(env.SkyTexture.get()));
    }
    // A core profile refuses to draw without a bound vertex array, even when no attributes are
    // read.
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.DrawCalls;
    ++stats.Triangles;
    // Depth writes must come back on, or a later depth clear would do nothing. Blending and
    // culling stay disabled on return.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

} // namespace desktop
