#pragma once
// The UI over the 3D view: the frame's UI list (laid out by the engine's
// walk, so the drawing order is the hit-testing order), drawn as UiQuads
// batches in screen pixels.

#include "desktop/render/FontAtlas.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/TextureCache.h"
#include "desktop/render/private/UiQuads.h"

#include <epoxy/gl.h>

namespace desktop {

class UiPass {
public:
    UiPass(TextureCache& textures, const FontAtlas& font) : quads_(textures, font) {}
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Initialize(std::string* error);
    // Into the bound framebuffer, which is the frame's size.
    void Render(const engine::RenderFrame& frame, RenderStats& stats);

private:
    UiQuads quads_;
    GlProgram program_;
    GLint pixelToClip_ = -1;
};

} // namespace desktop
