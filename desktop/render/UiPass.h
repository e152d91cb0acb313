#pragma once
// The UI over the 3D view, walked with engine::VisitUi so the drawing order is
// the hit-testing order. Images (tinted sprites or plain rectangles, with a
// horizontal fill showing their left part), raw images and text labels all
// become quads in one vertex buffer filled once per frame; consecutive quads
// with the same texture (plain rectangles and text share the font's) are one
// draw. Opacity is the element's colour alpha times its control groups' (and
// a disabled touch control's dimming).
//
// Text is drawn FontSize x the canvas scale pixels high, one line per '\n'
// (no wrapping), aligned left, centred or right in its rectangle and centred
// vertically. Rich-text labels are laid out the same way, run by run
// (RichTextLayout.h).

#include "desktop/render/FontAtlas.h"
#include "desktop/render/GlProgram.h"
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

class UiPass {
public:
    UiPass(TextureCache& textures, const FontAtlas& font) : textures_(textures), font_(font) {}
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Initialize(std::string* error);
    // Into the bound framebuffer, which is width x height pixels.
    void Render(const engine::World& world, int width, int height, RenderStats& stats);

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
    void Visit(const engine::UiNode& laidOut);
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color,
                 GLuint texture);
    void AddText(const engine::TextLabel& text, const engine::UiNode& node);
    void AddRichText(const engine::RichTextLabel& text, const engine::UiNode& node);
    void EnsureCapacity(size_t quads);

    TextureCache& textures_;
    const FontAtlas& font_;
    GlProgram program_;
    GLint pixelToClip_ = -1;
    GLuint array_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    size_t capacity_ = 0; // quads the buffers hold
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

} // namespace desktop
