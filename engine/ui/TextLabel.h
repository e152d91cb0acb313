#pragma once
// A text label of the UI model: what it says, its colour, size (reference
// units) and horizontal alignment within its rectangle. Drawing reads it; game
// code only sets it.

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include "engine/assets/EnumNames.h"

#include <string>
#include <string_view>

namespace engine {

enum class TextAlign { Left, Center, Right };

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

ENGINE_ENUM_NAMES(engine::TextAlign, ENGINE_ENUM_VALUE(Left), ENGINE_ENUM_VALUE(Center),
                  ENGINE_ENUM_VALUE(Right))
