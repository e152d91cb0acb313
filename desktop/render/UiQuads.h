#pragma once
// The UI's drawing as quads: images (tinted sprites or plain rectangles, with
// a horizontal fill showing their left part), raw images and text labels, in
// one vertex buffer filled once per frame. Consecutive quads with the same
// texture (plain rectangles and text share the font's) form one batch, one
// draw. Opacity is the element's colour alpha times its control groups' (and
// a disabled touch control's dimming). Positions are in the units of the
// walk that laid the elements out: screen pixels for the screen's canvases,
// reference units for a canvas in the world.
//
// Text is drawn FontSize x the canvas scale high, one line per '\n' (no
// wrapping), aligned left, centred or right in its rectangle and centred
// vertically. Rich-text labels are laid out the same way, run by run
// (RichTextLayout.h).

#include "desktop/render/FontAtlas.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/TextureCache.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class RichTextLabel;
class TextLabel;
struct UiNode;
} // namespace engine

namespace desktop {

class UiQuads {
public:
    UiQuads(TextureCache& textures, const FontAtlas& font) : textures_(textures), font_(font) {}
    ~UiQuads();
    UiQuads(const UiQuads&) = delete;
    UiQuads& operator=(const UiQuads&) = delete;

    // The vertex array (position, texture coordinate, colour at the UI
    // attribute locations) and its buffers.
    void Initialize();
    void Clear();
    // The quads of one laid-out element, after the ones before it.
    void Add(const engine::UiNode& laidOut);
    // The next quad starts a batch of its own, so batches [0, BatchCount())
    // taken before and after a break never mix (one canvas from the next).
    void Break() { broken_ = true; }
    size_t BatchCount() const { return batches_.size(); }
    bool Empty() const { return batches_.empty(); }
    // Sends this frame's quads to the GPU.
    void Upload();
    // Draws batches [first, last) with the bound program, blending as it is set.
    void Draw(size_t first, size_t last, RenderStats& stats) const;

private:
    struct Vertex {
        float X, Y, U, V;
        uint8_t R, G, B, A;
    };
    struct Batch {
        GLuint Texture;
        int FirstQuad;
        int Quads;
    };
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                 GLuint texture);
    void AddText(const engine::TextLabel& text, const engine::UiNode& node);
    void AddRichText(const engine::RichTextLabel& text, const engine::UiNode& node);
    void EnsureCapacity(size_t quads);

    TextureCache& textures_;
    const FontAtlas& font_;
    GLuint array_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t capacity_ = 0; // quads the buffers hold
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    bool broken_ = false;
};

} // namespace desktop
