#pragma once
// Canvases in the world (Canvas::InWorld) in the 3D view: each frame the
// frame's canvas UI list (every such canvas, its batches kept apart from the
// next) becomes one set of UI quads, then each canvas is drawn where the
// blended pass reaches it, its quads placed by the canvas's matrix, depth
// tested against the scene but not written, from either side.

#include "desktop/render/FontAtlas.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/TextureCache.h"
#include "desktop/render/private/UiQuads.h"

#include <string>

namespace desktop {

class WorldCanvasPass {
public:
    WorldCanvasPass(TextureCache& textures, const FontAtlas& font) : quads_(textures, font) {}
    WorldCanvasPass(const WorldCanvasPass&) = delete;
    WorldCanvasPass& operator=(const WorldCanvasPass&) = delete;

    bool Initialize(std::string* error);
    // Builds and uploads the quads of the frame's canvases.
    void Prepare(const engine::RenderFrame& frame);
    // Binds the program with the frame's camera.
    void Begin(const engine::RenderFrame& frame);
    // One canvas: `item` names it (Canvas) and places it (Model).
    void Draw(const engine::DrawItem& item, RenderStats& stats);

private:
    UiQuads quads_;
    GlProgram program_;
    GLint viewProjection_ = -1, model_ = -1;
    const engine::RenderFrame* frame_ = nullptr; // the one prepared
};

} // namespace desktop
