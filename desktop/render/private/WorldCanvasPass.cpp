/*
 * Draws canvases placed in the world from quads uploaded once per frame. Prepare uploads them,
 * Begin sets the program and camera, and each Draw then picks one canvas's batches and places them
 * by its matrix, so they are called in that order.
 */
#include "desktop/render/private/WorldCanvasPass.h"

#include "desktop/render/Shaders.h"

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

void WorldCanvasPass::Prepare(const engine::RenderFrame& frame) {
    // Only the address is kept, so the frame must outlive the Draw calls that follow.
    frame_ = &frame;
    quads_.Upload(frame.CanvasUi);
}

void WorldCanvasPass::Begin(const engine::RenderFrame& frame) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.Camera.ViewProjection));
}

void WorldCanvasPass::Draw(const engine::DrawItem& item, RenderStats& stats) {
    // An item without a valid canvas index draws nothing.
    if (!frame_ || item.Canvas < 0 || static_cast<size_t>(item.Canvas) >= frame_->Canvases.size()) return;
    const engine::WorldCanvasItems& canvas = frame_->Canvases[static_cast<size_t>(item.Canvas)];
    if (canvas.FirstBatch == canvas.LastBatch) return;
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(item.Model));
    quads_.Draw(canvas.FirstBatch, canvas.LastBatch, stats);
}

} // namespace desktop
