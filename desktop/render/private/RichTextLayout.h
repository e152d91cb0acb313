#pragma once
// Lays a rich-text label's styled runs out in its rectangle the way plain
// labels are laid out: one line per '\n' (no wrapping), each line aligned
// left, centred or right, the block of lines centred vertically. Runs of
// different sizes share a baseline within a line; a line is as tall as its
// largest run. The font has no bold face, so a bold glyph is drawn twice, the
// second copy a pixel or so to the right, and advances by that much more.

#include "desktop/render/FontAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace desktop {

struct PlacedGlyph {
    glm::vec2 Min{0.0f}; // screen pixels, origin lower left
    glm::vec2 Max{0.0f};
    glm::vec2 UvMin{0.0f}; // texture corner at Min
    glm::vec2 UvMax{0.0f};
    glm::vec4 Color{1.0f};
};

// `scale` is the canvas's pixels per reference unit (run sizes are in reference units).
std::vector<PlacedGlyph> LayOutRichText(const FontAtlas& font, std::span<const engine::StyledRun> runs,
                                        const engine::ScreenRect& rect, float scale, engine::TextAlign align);

// How far right the second copy of a bold glyph is drawn at this pixel size.
float BoldOffset(float pixels);

} // namespace desktop
