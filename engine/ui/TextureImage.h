#pragma once
// The UI model's image of a whole texture (a video frame, a downloaded
// creative), stretched over its rectangle and tinted by a colour.

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class TextureImage : public Component {
public:
    static constexpr const char* TypeName = "TextureImage";

    std::shared_ptr<const engine::Texture> Texture;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool CatchesTaps = true;

    template <class V> void Fields(V& v) {
        v("Texture", Texture);
        v("Color", Color);
        v("CatchesTaps", CatchesTaps);
    }
};

} // namespace engine
