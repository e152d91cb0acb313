#pragma once
// Canvases in the world (Canvas::InWorld) in the 3D view: each frame every
// such canvas is walked (engine::VisitWorldCanvas) into one set of UI quads,
// a canvas's batches kept apart from the next, then each canvas is drawn
// where the blended pass reaches it, its quads placed by the canvas's
// matrix, depth tested against the scene but not written, from either side.

#include "desktop/render/FontAtlas.h"
#include "desktop/render/GlProgram.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/SceneGather.h"
#include "desktop/render/TextureCache.h"
#include "desktop/render/UiQuads.h"

#include <string>
#include <utility>
#include <vector>

namespace desktop {

class WorldCanvasPass {
public:
    WorldCanvasPass(TextureCache& textures, const FontAtlas& font) : quads_(textures, font) {}
    WorldCanvasPass(const WorldCanvasPass&) = delete;
    WorldCanvasPass& operator=(const WorldCanvasPass&) = delete;

    bool Initialize(std::string* error);
    // Builds and uploads the quads of the frame's canvases (scene.Canvases).
    void Prepare(const FrameScene& scene);
    // Binds the program with the frame's camera.
    void Begin(const FrameScene& scene);
    // One canvas: `draw` names it (CanvasIndex) and places it (Model).
    void Draw(const desktop::Draw& draw, RenderStats& stats);

private:
    UiQuads quads_;
    GlProgram program_;
    GLint viewProjection_ = -1, model_ = -1;
    std::vector<std::pair<size_t, size_t>> batches_; // per canvas: its batches [first, last)
};

} // namespace desktop
