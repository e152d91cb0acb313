#pragma once
// The screen's UI layout as data: every element the screen's walk visits,
// with its rectangle and, for buttons, whether a tap at its centre presses
// it. The window writes it beside each screenshot so a test can look at the
// picture where the layout says an element is, and tap where it is drawn.

#include "engine/ui/UiLayout.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string_view>

namespace engine {

// A list, back to front, of {"Path", "Rect": [left, top, right, bottom],
// "Button": bool, "Tappable": bool, "Why": text when not tappable,
// "Text": true on a label with something to say, "TextWidth": its widest line
// as drawn, in pixels, when a measure is given}.
// Rectangles are in image pixels with the origin at the top left, as a
// screenshot's rows are stored; elements of canvases in the world are left out.
// `measure` gives a line's width in pixels at a font size in pixels, as the
// renderer draws it; the engine has no font of its own.
using TextMeasure = std::function<float(std::string_view line, float pixels)>;
nlohmann::ordered_json DescribeUiLayout(const World& world, const Screen& screen,
                                        const TextMeasure& measure = nullptr);

} // namespace engine
