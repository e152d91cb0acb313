#pragma once
// A text label of the UI model: what it says and in which colour. Layout and
// drawing read it; game code only sets it.

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine {

class Text : public Component {
public:
    static constexpr const char* TypeName = "Text";

    std::string Value;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};

    template <class V> void Fields(V& v) {
        v("Text", Value);
        v("Color", Color);
    }
};

} // namespace engine
