/*
 * Turns a UI draw list into textured quads in one vertex buffer and draws them batch by batch.
 * Upload walks the list, and text, rich text, pictures and plain rectangles all end in AddQuad,
 * which appends four vertices and counts them to the newest batch. EnsureCapacity grows both GPU
 * buffers together, and Draw then needs just the batches and those buffers. Initialize comes
 * before Upload and Upload before Draw, all with the GL context current.
 */
#include "desktop/render/private/UiQuads.h"

#include "desktop/render/Shaders.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/RichTextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace desktop {
namespace {

// Clamping keeps the cast in range: 2.0 becomes 255, where unclamped it would be 510 and wrap to
// 254.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

// The names are zero until Initialize, so an object that was never initialized makes no GL calls
// here.
UiQuads::~UiQuads() {
    if (array_) glDeleteVertexArrays(1, &array_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void UiQuads::Initialize() {
    glGenVertexArrays(1, &array_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    VertexAttribute(attribute::UiPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, X));
    VertexAttribute(attribute::UiUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, U));
    VertexAttribute(attribute::UiColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offsetof(Vertex, R));
    // The vertex array records this binding, so it is made while the array is bound.
    // EnsureCapacity and Draw later reach the index buffer by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindVertexArray(0);
    EnsureCapacity(256);
}

void UiQuads::EnsureCapacity(size_t quads) {
    if (quads <= capacity_) return;
    // Growth at least doubles, so a slowly growing UI seldom reallocates: from 256, a need for 300
    // gives 512 and a need for 2000 gives 2000.
    capacity_ = std::max(quads, capacity_ * 2);
    // Every quad is two triangles over its four corners; the pattern never changes.
    std::vector<uint32_t> indices(capacity_ * 6);
    for (size_t q = 0; q < capacity_; ++q) {
        // Quad 2 starts at vertex 8 and gets the indices 8, 9, 10, 8, 10, 11.
        const auto base = static_cast<uint32_t>(4 * q);
        const uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(std::begin(pattern), std::end(pattern),
                  indices.begin() + static_cast<std::ptrdiff_t>(6 * q));
    }
    glBindVertexArray(array_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
}

// The corners go round the rectangle from min, which the index pattern relies on to make two
// triangles without a gap. A batch must already have been pushed, because the quad is counted to
// the last one.
void UiQuads::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color) {
    const uint8_t r = ToByte(color.r), g = ToByte(color.g), b = ToByte(color.b), a = ToByte(color.a);
    vertices_.push_back({min.x, min.y, uvMin.x, uvMin.y, r, g, b, a});
    vertices_.push_back({max.x, min.y, uvMax.x, uvMin.y, r, g, b, a});
    vertices_.push_back({max.x, max.y, uvMax.x, uvMax.y, r, g, b, a});
    vertices_.push_back({min.x, max.y, uvMin.x, uvMax.y, r, g, b, a});
    ++batches_.back().Quads;
}

void UiQuads::AddText(const engine::UiItem& item, std::string_view value) {
    const glm::vec4& color = item.Color;
    const engine::ScreenRect& rect = item.Rect;
    const float scale = item.Pixels / font_.BakedSize();
    // An empty text counts as one line, and a trailing '\n' adds an empty line that still takes
    // part in the centring.
    const int lines = 1 + static_cast<int>(std::count(value.begin(), value.end(), '\n'));
    const float lineAdvance = font_.LineAdvance() * scale;
    const float lineHeight = (font_.Ascent() - font_.Descent()) * scale;
    // The block of lines is centred vertically in the rectangle.
    const float blockHeight = lineHeight + lineAdvance * static_cast<float>(lines - 1);
    // The first baseline lies one ascent below the top of the block. With the centre at 100, one
    // line, ascent 12 and descent -4, the height is 16, the top 108 and the baseline 96.
    float baseline = std::round(rect.Centre().y + 0.5f * blockHeight - font_.Ascent() * scale);

    size_t lineStart = 0;
    // The last line sets lineStart to size + 1, which ends the loop; `<=` lets an empty line after
    // a final '\n' have its turn.
    while (lineStart <= value.size()) {
        size_t lineEnd = value.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = value.size();
        const std::string_view line = value.substr(lineStart, lineEnd - lineStart);
        const float width = font_.LineWidth(line) * scale;
        float pen = rect.Min.x;
        if (item.Align == engine::TextAlign::Center)
            pen = rect.Centre().x - 0.5f * width;
        else if (item.Align == engine::TextAlign::Right)
            pen = rect.Max.x - width;
        pen = std::round(pen);
        // NextCodepoint moves `at` past the character it reads, so the loop has no step of its
        // own.
        for (size_t at = 0; at < line.size();) {
            const Glyph& glyph = font_.Find(NextCodepoint(line, at));
            // A glyph without width, such as a space, adds no quad but still advances the pen.
            if (glyph.HighCornerOffset.x > glyph.LowCornerOffset.x) {
                // Glyph offsets run downwards from the baseline; the screen's y runs up.
                const glm::vec2 min(pen + glyph.LowCornerOffset.x * scale,
                                    baseline - glyph.HighCornerOffset.y * scale);
                const glm::vec2 max(pen + glyph.HighCornerOffset.x * scale,
                                    baseline - glyph.LowCornerOffset.y * scale);
                // Turning y over swaps the low and high corners, so V is swapped too: the quad's
                // bottom edge takes UvMax.y.
                AddQuad(min, max, {glyph.UvMin.x, glyph.UvMax.y}, {glyph.UvMax.x, glyph.UvMin.y}, color);
            }
            pen += glyph.Advance * scale;
        }
        baseline -= lineAdvance;
        lineStart = lineEnd + 1;
    }
}

void UiQuads::AddRichText(const engine::UiItem& item, std::span<const engine::StyledRun> runs) {
    for (PlacedGlyph& glyph : LayOutRichText(font_, runs, item.Rect, item.Scale, item.Align)) {
        // The item's alpha fades the whole text on top of each run's own, so 0.5 and 0.5 give
        // 0.25. Glyphs that end up invisible cost no quad.
        glyph.Color.a *= item.Color.a;
        if (glyph.Color.a > 0.0f) AddQuad(glyph.Min, glyph.Max, glyph.UvMin, glyph.UvMax, glyph.Color);
    }
}

void UiQuads::Upload(const engine::UiDrawList& list) {
    vertices_.clear();
    batches_.clear();
    for (const engine::UiBatch& batch : list.Batches) {
        // A batch without a picture uses the font texture, which serves both text and, through its
        // white spot, plain rectangles.
        const GLuint texture = batch.Picture ? textures_.Get(batch.Picture) : font_.Texture();
        // The batch goes in before its items because AddQuad counts into the last one. With 40
        // vertices already stored, it starts at quad 10.
        batches_.push_back({texture, static_cast<int>(vertices_.size() / 4), 0});
        for (size_t i = batch.First; i < batch.First + batch.Count; ++i) {
            const engine::UiItem& item = list.Items[i];
            if (item.Kind == engine::UiItemKind::Text)
                AddText(item, list.TextOf(item));
            else if (item.Kind == engine::UiItemKind::RichText)
                AddRichText(item, list.RunsOf(item));
            else if (item.Picture)
                AddQuad(item.Rect.Min, item.Rect.Max, item.UvMin, item.UvMax, item.Color);
            else
                AddQuad(item.Rect.Min, item.Rect.Max, font_.WhiteUv(), font_.WhiteUv(), item.Color);
        }
    }
    // The batches stay listed with zero quads, and Draw skips those.
    if (vertices_.empty()) return;
    EnsureCapacity(vertices_.size() / 4);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Orphaning the old storage lets the driver keep drawing last frame's quads meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * 4 * sizeof(Vertex)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                    vertices_.data());
}

// `last` may lie past the end, since the loop also stops at the last batch. A batch that starts at
// quad 10 reads its indices from byte 10 * 6 * 4 = 240.
void UiQuads::Draw(size_t first, size_t last, RenderStats& stats) const {
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(array_);
    for (size_t i = first; i < last && i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        if (batch.Quads == 0) continue;
        glBindTexture(GL_TEXTURE_2D, batch.Texture);
        glDrawElements(GL_TRIANGLES, batch.Quads * 6, GL_UNSIGNED_INT,
                       ByteOffset(static_cast<size_t>(batch.FirstQuad) * 6 * sizeof(uint32_t)));
        ++stats.DrawCalls;
        stats.Triangles += batch.Quads * 2;
    }
    glBindVertexArray(0);
}

} // namespace desktop
