/*
 * Bakes a font into one texture and measures text with it. Build packs the glyphs of Ranges and
 * appends them to glyphs_ in that same order; Find repeats the walk over Ranges to turn a
 * codepoint into an index, so the two must stay in step. LineWidth chains NextCodepoint and Find
 * over a line. Find indexes glyphs_ unchecked, so Build has to succeed before text is measured or
 * drawn.
 */
#include "desktop/render/FontAtlas.h"

#include <stb_truetype.h>

#include <cmath>

namespace desktop {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 512;
constexpr int WhiteRows = 4;

// Printable ASCII, Latin-1, and the punctuation of U+2010..U+2027 (dashes,
// curly quotes, bullet, ellipsis) and the euro sign.
struct Range {
    uint32_t First;
    int Count;
};
// The first range has to contain '?', because Find computes its fallback index from
// Ranges[0].First.
constexpr Range Ranges[] = {{32, 95}, {160, 96}, {0x2010, 24}, {0x20AC, 1}};
constexpr int RangeCount = static_cast<int>(sizeof(Ranges) / sizeof(Ranges[0]));

} // namespace

uint32_t NextCodepoint(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte. The caller keeps `at` below text.size().
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The mask drops the length bits: for C3 A9, 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives
    // 0xE9.
    uint32_t codepoint = length == 1 ? lead : lead & (0x7Fu >> length);
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is read next as a
            // possible start.
            ++at;
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (next & 0x3Fu);
    }
    at += static_cast<size_t>(length);
    return codepoint;
}

FontAtlas::~FontAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

engine::Status FontAtlas::Build(const std::string& fontFile) {
    const auto* data = reinterpret_cast<const unsigned char*>(fontFile.data());
    stbtt_fontinfo info;
    // The empty check comes first because stb_truetype takes no data length and would read past an
    // empty buffer.
    if (fontFile.empty() || !stbtt_InitFont(&info, data, stbtt_GetFontOffsetForIndex(data, 0))) {
        return engine::Failure("the font file is not a TrueType font");
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, BakedPixels);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * scale;
    descent_ = static_cast<float>(descent) * scale;
    // The descent is negative, so subtracting it adds the depth below the baseline.
    lineAdvance_ = static_cast<float>(ascent - descent + lineGap) * scale;

    std::vector<unsigned char> coverage(static_cast<size_t>(AtlasWidth * AtlasHeight), 0);
    std::vector<std::vector<stbtt_packedchar>> packedChars(RangeCount);
    stbtt_pack_range ranges[RangeCount] = {};
    // Each inner vector gets its final size before its pointer is taken, as the packer writes the
    // glyph data through that pointer.
    for (int r = 0; r < RangeCount; ++r) {
        packedChars[static_cast<size_t>(r)].resize(static_cast<size_t>(Ranges[r].Count));
        ranges[r].font_size = BakedPixels;
        ranges[r].first_unicode_codepoint_in_range = static_cast<int>(Ranges[r].First);
        ranges[r].num_chars = Ranges[r].Count;
        ranges[r].chardata_for_range = packedChars[static_cast<size_t>(r)].data();
    }
    // The padding of 2 texels keeps linear filtering from picking up a neighbouring glyph.
    stbtt_pack_context pack;
    // The last rows stay out of the packing: they are the white rows.
    if (!stbtt_PackBegin(&pack, coverage.data(), AtlasWidth, AtlasHeight - WhiteRows, AtlasWidth, 2,
                         nullptr)) {
        return engine::Failure("the font atlas cannot be set up");
    }
    const int packed = stbtt_PackFontRanges(&pack, data, 0, ranges, RangeCount);
    stbtt_PackEnd(&pack);
    if (!packed) {
        return engine::Failure("the font's glyphs do not fit the atlas");
    }

    glyphs_.clear();
    for (int r = 0; r < RangeCount; ++r) {
        for (int i = 0; i < Ranges[r].Count; ++i) {
            const stbtt_packedchar& c = packedChars[static_cast<size_t>(r)][static_cast<size_t>(i)];
            Glyph glyph;
            glyph.UvMin = {static_cast<float>(c.x0) / AtlasWidth, static_cast<float>(c.y0) / AtlasHeight};
            glyph.UvMax = {static_cast<float>(c.x1) / AtlasWidth, static_cast<float>(c.y1) / AtlasHeight};
            glyph.LowCornerOffset = {c.xoff, c.yoff};
            glyph.HighCornerOffset = {c.xoff2, c.yoff2};
            glyph.Advance = c.xadvance;
            glyphs_.push_back(glyph);
        }
    }

    std::vector<uint8_t> rgba(static_cast<size_t>(AtlasWidth * AtlasHeight) * 4u, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba[4 * i + 3] = coverage[i];
    // The packer never wrote to these rows, so their alpha is still 0 from the coverage copy.
    for (int y = AtlasHeight - WhiteRows; y < AtlasHeight; ++y)
        for (int x = 0; x < AtlasWidth; ++x)
            rgba[4 * static_cast<size_t>(y * AtlasWidth + x) + 3] = 255;
    // With 4 rows this is y = 510 of 512, the middle of the white band, so linear filtering blends
    // white texels only.
    whiteUv_ = {0.5f, (static_cast<float>(AtlasHeight) - 0.5f * WhiteRows) / AtlasHeight};

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, AtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
    // The texture has no mip levels, and GL's default minifying filter would leave it incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return engine::Ok();
}

const Glyph& FontAtlas::Find(uint32_t codepoint) const {
    // `base` counts the glyphs of the ranges already passed: 0xE9 (233) lies in the second range,
    // giving 95 + (233 - 160) = 168.
    size_t base = 0;
    for (const Range& range : Ranges) {
        if (codepoint >= range.First && codepoint < range.First + static_cast<uint32_t>(range.Count))
            return glyphs_[base + (codepoint - range.First)];
        base += static_cast<size_t>(range.Count);
    }
    return glyphs_['?' - Ranges[0].First];
}

// Sums advances without kerning. A line break is in no range and would count as a '?', so the text
// should be a single line.
float FontAtlas::LineWidth(std::string_view line) const {
    float width = 0.0f;
    for (size_t at = 0; at < line.size();)
        width += Find(NextCodepoint(line, at)).Advance;
    return width;
}

} // namespace desktop
