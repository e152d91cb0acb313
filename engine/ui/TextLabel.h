#pragma once
// A text label of the UI model: what it says, its colour, size (reference
// units) and horizontal alignment within its rectangle. Drawing reads it; game
// code only sets it.

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };

inline bool ReadEnumName(TextAlign& value, std::string_view name) {
    if (name == "Left")
        value = TextAlign::Left;
    else if (name == "Center")
        value = TextAlign::Center;
    else if (name == "Right")
        value = TextAlign::Right;
    else
        return false;
    return true;
}

class TextLabel : public Component {
public:
    static constexpr const char* TypeName = "TextLabel";

    std::string Value;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    float FontSize = 24.0f;
    TextAlign Align = TextAlign::Center;
    // Whether a tap on the label is caught by it (and so by a button it belongs to).
    bool CatchesTaps = true;

    template <class V> void Fields(V& v) {
        v("Text", Value);
        v("Color", Color);
        v("FontSize", FontSize);
        v("Align", Align);
        v("CatchesTaps", CatchesTaps);
    }
};

} // namespace engine
