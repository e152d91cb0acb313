#pragma once
// The tags a rich-text label understands, read into runs of styled text:
//
//   <b>bold</b>
//   <color=#FF8800>orange</color>, <color=#FF880080> (with alpha), <color=red>
//   <size=36>bigger</size>   (reference units, as a label's FontSize)
//
// Tags nest and each closing tag ends the latest open one of its kind; a tag
// still open at the end lasts to the end. Anything else between angle
// brackets (an unknown tag, a bad colour or size, a closing tag with nothing
// open, a lone '<') is shown as the text it is. Colour names: black, white,
// grey (gray), red, green, blue, yellow, orange, cyan, magenta. A tag's
// colour replaces the label's; its alpha multiplies the label's, so fading a
// label fades every run.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StyledRun {
    std::string Text; // UTF-8, may hold line breaks
    glm::vec4 Color{1.0f};
    float Size = 24.0f;
    bool Bold = false;

    bool operator==(const StyledRun&) const = default;
};

// Neighbouring runs of one style are merged; empty ones are left out.
std::vector<StyledRun> ParseRichText(std::string_view text, const glm::vec4& color, float size);

// The text a player sees: the runs' text joined, tags removed.
std::string ShownText(std::string_view text);

// Sizes above this are not a size tag (and show as text).
inline constexpr float MaxRichTextSize = 500.0f;

} // namespace engine
