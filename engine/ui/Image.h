#pragma once
// An image of the UI model: a sprite tinted by a colour (a plain rectangle
// without one), and a fill amount (0 to 1, for bars and radial timers) that is
// always kept in range. A horizontal fill shows the left part of the image.

#include "engine/assets/Texture.h"
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <memory>

namespace engine {

class Image : public Component {
public:
    static constexpr const char* TypeName = "Image";

    std::shared_ptr<const Texture> Sprite;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    bool CatchesTaps = true;

    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

    template <class V> void Fields(V& v) {
        v("Sprite", Sprite);
        v("Color", Color);
        v("FillAmount", fillAmount_);
        v("CatchesTaps", CatchesTaps);
        fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
    }

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
