#pragma once
// A control group of the UI model: the opacity of everything under its
// object, whether the controls below take input, and whether the group
// catches touches at all (a hidden group can still block what lies behind).

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

class ControlGroup : public Component {
public:
    static constexpr const char* TypeName = "ControlGroup";

    bool Interactable = true;
    bool BlocksInput = true;

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

    template <class V> void Fields(V& v) {
        v("Alpha", alpha_);
        v("Interactable", Interactable);
        v("BlocksInput", BlocksInput);
        alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
    }

private:
    float alpha_ = 1.0f;
};

} // namespace engine
