#include "desktop/render/private/RichTextLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace desktop {

namespace {

// A part of one run on one line.
struct Piece {
    std::string_view Text;
    const engine::StyledRun* Run = nullptr;
    float Scale = 1.0f; // screen pixels per baked pixel
};

struct Line {
    std::vector<Piece> Pieces;
    float Width = 0.0f;
    float Ascent = 0.0f;  // pixels above the baseline (the tallest piece's)
    float Descent = 0.0f; // below it, negative
    float Scale = 0.0f;   // the largest piece's, for the gap to the next line
};

float PieceWidth(const FontAtlas& font, const Piece& piece) {
    float width = 0.0f;
    const float bold = piece.Run->Bold ? BoldOffset(font.BakedSize() * piece.Scale) : 0.0f;
    for (size_t at = 0; at < piece.Text.size();)
        width += font.Find(NextCodepoint(piece.Text, at)).Advance * piece.Scale + bold;
    return width;
}

std::vector<Line> SplitLines(const FontAtlas& font, std::span<const engine::StyledRun> runs, float scale) {
    std::vector<Line> lines(1);
    auto add = [&](std::string_view text, const engine::StyledRun& run) {
        // Empty pieces still count for the line's height (a blank line of a large size).
        Piece piece{text, &run, run.Size * scale / font.BakedSize()};
        Line& line = lines.back();
        line.Pieces.push_back(piece);
        line.Width += PieceWidth(font, piece);
        line.Ascent = std::max(line.Ascent, font.Ascent() * piece.Scale);
        line.Descent = std::min(line.Descent, font.Descent() * piece.Scale);
        line.Scale = std::max(line.Scale, piece.Scale);
    };
    for (const engine::StyledRun& run : runs) {
        const std::string_view text = run.Text;
        size_t start = 0;
        for (size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
            add(text.substr(start, end - start), run);
            lines.emplace_back();
            start = end + 1;
        }
        add(text.substr(start), run);
    }
    return lines;
}

} // namespace

float BoldOffset(float pixels) {
    return std::max(1.0f, std::round(pixels / 24.0f));
}

std::vector<PlacedGlyph> LayOutRichText(const FontAtlas& font, std::span<const engine::StyledRun> runs,
                                        const engine::ScreenRect& rect, float scale,
                                        engine::TextAlign align) {
    std::vector<PlacedGlyph> glyphs;
    if (runs.empty() || !(scale > 0.0f)) return glyphs;
    const std::vector<Line> lines = SplitLines(font, runs, scale);
    const float gap = font.LineAdvance() - (font.Ascent() - font.Descent()); // baked pixels between lines

    // From one baseline to the next: below the first line, the gap, above the second.
    auto step = [&](const Line& upper, const Line& lower) {
        return -upper.Descent + gap * std::max(upper.Scale, lower.Scale) + lower.Ascent;
    };
    // From the top of the first line to the bottom of the last.
    float blockHeight = lines.front().Ascent - lines.back().Descent;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        blockHeight += step(lines[i], lines[i + 1]);
    float baseline = std::round(rect.Centre().y + 0.5f * blockHeight - lines.front().Ascent);

    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (i > 0) baseline -= step(lines[i - 1], line);
        float pen = rect.Min.x;
        if (align == engine::TextAlign::Center)
            pen = rect.Centre().x - 0.5f * line.Width;
        else if (align == engine::TextAlign::Right)
            pen = rect.Max.x - line.Width;
        pen = std::round(pen);
        for (const Piece& piece : line.Pieces) {
            const float bold = piece.Run->Bold ? BoldOffset(font.BakedSize() * piece.Scale) : 0.0f;
            for (size_t at = 0; at < piece.Text.size();) {
                const Glyph& glyph = font.Find(NextCodepoint(piece.Text, at));
                if (glyph.HighCornerOffset.x > glyph.LowCornerOffset.x) {
                    // Glyph offsets run downwards from the baseline; the screen's y runs up.
                    PlacedGlyph placed;
                    placed.Min = {pen + glyph.LowCornerOffset.x * piece.Scale,
                                  baseline - glyph.HighCornerOffset.y * piece.Scale};
                    placed.Max = {pen + glyph.HighCornerOffset.x * piece.Scale,
                                  baseline - glyph.LowCornerOffset.y * piece.Scale};
                    placed.UvMin = {glyph.UvMin.x, glyph.UvMax.y};
                    placed.UvMax = {glyph.UvMax.x, glyph.UvMin.y};
                    placed.Color = piece.Run->Color;
                    glyphs.push_back(placed);
                    if (bold > 0.0f) {
                        placed.Min.x += bold;
                        placed.Max.x += bold;
                        glyphs.push_back(placed);
                    }
                }
                pen += glyph.Advance * piece.Scale + bold;
            }
        }
    }
    return glyphs;
}

} // namespace desktop
