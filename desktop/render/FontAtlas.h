#pragma once
// One font baked once into a GL texture with stb_truetype: printable ASCII,
// Latin-1 and common punctuation (dashes, curly quotes, ellipsis, euro) at a
// fixed size, scaled to each label's size when drawn. The
// texture is white with the glyph coverage in alpha, and a few fully white
// rows at the bottom, so plain rectangles and text share it (and a draw).
// Other characters draw as '?'.

#include "engine/base/Status.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Glyph {
    glm::vec2 UvMin{0.0f};           // texture corner at the glyph's top left
    glm::vec2 UvMax{0.0f};           // and bottom right
    glm::vec2 LowCornerOffset{0.0f}; // from the pen, in baked pixels, y down
    glm::vec2 HighCornerOffset{0.0f};
    float Advance = 0.0f;
};

class FontAtlas {
public:
    FontAtlas() = default;
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Bakes the TrueType font in `fontFile` (its bytes) and uploads it.
    engine::Status Build(const std::string& fontFile);

    GLuint Texture() const { return texture_; }
    glm::vec2 WhiteUv() const { return whiteUv_; }
    float BakedSize() const { return BakedPixels; }
    float Ascent() const { return ascent_; }   // baked pixels above the baseline
    float Descent() const { return descent_; } // baked pixels below it (negative)
    float LineAdvance() const { return lineAdvance_; }
    const Glyph& Find(uint32_t codepoint) const;
    // The width of a line of UTF-8 text, in baked pixels.
    float LineWidth(std::string_view line) const;

    static constexpr float BakedPixels = 48.0f;

private:
    GLuint texture_ = 0;
    glm::vec2 whiteUv_{0.0f};
    float ascent_ = 0.0f, descent_ = 0.0f, lineAdvance_ = 0.0f;
    std::vector<Glyph> glyphs_; // the baked ranges one after another
};

// Reads one UTF-8 character starting at `at`, moving `at` past it; malformed
// bytes read as U+FFFD one at a time.
uint32_t NextCodepoint(std::string_view text, size_t& at);

} // namespace desktop
