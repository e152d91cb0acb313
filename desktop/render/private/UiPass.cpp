/*
 * Draws the frame's UI quads over the bound framebuffer, with depth off and blending on;
 * Initialize must succeed first.
 */
#include "desktop/render/private/UiPass.h"

#include "desktop/render/Shaders.h"

namespace desktop {

bool UiPass::Initialize(std::string* error) {
    if (!program_.Build("ui", shaders::UiVertex, shaders::UiFragment, "", error)) return false;
    pixelToClip_ = program_.Location("u_PixelToClip");
    program_.Use();
    glUniform1i(program_.Location("u_Texture"), 0);
    quads_.Initialize();
    return true;
}

void UiPass::Render(const engine::RenderFrame& frame, RenderStats& stats) {
    quads_.Upload(frame.Ui);
    if (quads_.Empty()) return;
    const int width = frame.Size.Width, height = frame.Size.Height;

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha gathers as coverage: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour
    // factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(pixelToClip_, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    quads_.Draw(0, quads_.BatchCount(), stats);
    glDisable(GL_BLEND);
    // The depth mask also gates depth clears, so it must not stay off.
    glDepthMask(GL_TRUE);
}

} // namespace desktop
