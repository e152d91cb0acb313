#pragma once
// The vertices of a frame's UI items (engine/render/private/UiDrawItems.h): quads
// of pictures and plain rectangles, and text laid out with the font, in one
// vertex buffer filled once per frame, one draw per batch of the list (a
// batch that shows nothing costs no draw), so batch i of the list is batch i
// here. Positions are in the list's units: screen pixels for the screen's
// UI, reference units for the canvases in the world.
//
// Text is drawn the item's Pixels high, one line per '\n' (no wrapping),
// aligned left, centred or right in its rectangle and centred vertically.
// Rich-text items are laid out the same way, run by run (RichTextLayout.h).

#include "desktop/render/FontAtlas.h"
#include "desktop/render/Renderer.h"
#include "desktop/render/private/TextureCache.h"
#include "engine/render/RenderFrame.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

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
    // This frame's quads from the list, sent to the GPU.
    void Upload(const engine::UiDrawList& list);
    bool Empty() const { return vertices_.empty(); }
    size_t BatchCount() const { return batches_.size(); }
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
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color);
    void AddText(const engine::UiItem& item, std::string_view text);
    void AddRichText(const engine::UiItem& item, std::span<const engine::StyledRun> runs);
    void EnsureCapacity(size_t quads);

    TextureCache& textures_;
    const FontAtlas& font_;
    GLuint array_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t capacity_ = 0; // quads the buffers hold
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace desktop
