/*
 * Rebuilds the UI's quads from the world each frame, then uploads and draws them in visiting
 * order, blended over the bound framebuffer. Without quads it returns before changing any GL
 * state.
 */
#include "desktop/render/UiPass.h"

#include "desktop/render/Shaders.h"
#include "engine/ui/UiLayout.h"

#include <chrono>

namespace desktop {

bool UiPass::Initialize(std::string* error) {
    if (!program_.Build("ui", shaders::UiVertex, shaders::UiFragment, "", error)) return false;
    pixelToClip_ = program_.Location("u_PixelToClip");
    program_.Use();
    glUniform1i(program_.Location("u_Texture"), 0);
    quads_.Initialize();
    return true;
}

void UiPass::Render(const engine::World& world, int width, int height, RenderStats& stats) {
    const auto start = std::chrono::steady_clock::now();
    quads_.Clear();
    const engine::Screen screen{width, height};
    engine::VisitUi(world, screen, [this](const engine::UiNode& node) { quads_.Add(node); });
    stats.PrepareMilliseconds +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (quads_.Empty()) return;
    quads_.Upload();

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(pixelToClip_, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    quads_.Draw(0, quads_.BatchCount(), stats);
    glDisable(GL_BLEND);
    // Depth clears obey this mask, so it must be back on; depth testing and culling stay off for
    // the caller.
    glDepthMask(GL_TRUE);
}

} // namespace desktop
