/*
 * Gathers the quads of the scene's canvases in Prepare, then draws single canvases from their
 * stored batch ranges, with Begin needed before Draw because Draw sets only the model matrix.
 */
#include "desktop/render/WorldCanvasPass.h"

#include "desktop/render/Shaders.h"
#include "engine/ui/UiLayout.h"

#include <glm/gtc/type_ptr.hpp>

namespace desktop {

bool WorldCanvasPass::Initialize(std::string* error) {
    if (!program_.Build("world ui", shaders::WorldUiVertex, shaders::UiFragment, "", error)) return false;
    viewProjection_ = program_.Location("u_ViewProjection");
    model_ = program_.Location("u_Model");
    program_.Use();
    glUniform1i(program_.Location("u_Texture"), 0);
    quads_.Initialize();
    return true;
}

void WorldCanvasPass::Prepare(const FrameScene& scene) {
    quads_.Clear();
    batches_.clear();
    for (const engine::Canvas* canvas : scene.Canvases) {
        const size_t first = quads_.BatchCount();
        // Otherwise a canvas opening with the texture the previous one ended on would add to that
        // batch, and those quads would be drawn with the wrong matrix.
        quads_.Break();
        engine::VisitWorldCanvas(*canvas, [this](const engine::UiNode& node) { quads_.Add(node); });
        // An empty canvas still stores a pair, such as (4, 4), so positions here keep matching
        // CanvasIndex.
        batches_.emplace_back(first, quads_.BatchCount());
    }
    quads_.Upload();
}

void WorldCanvasPass::Begin(const FrameScene& scene) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(scene.ViewProjection));
}

void WorldCanvasPass::Draw(const desktop::Draw& draw, RenderStats& stats) {
    if (draw.CanvasIndex < 0 || static_cast<size_t>(draw.CanvasIndex) >= batches_.size()) return;
    const auto [first, last] = batches_[static_cast<size_t>(draw.CanvasIndex)];
    if (first == last) return;
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(draw.Model));
    quads_.Draw(first, last, stats);
}

} // namespace desktop
