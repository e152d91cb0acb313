#pragma once
// A button of the UI model: a tap that starts and ends on it (or on its
// children) runs its click event, unless it or an enclosing control group is
// not interactable. The wired calls of scene data run first, then listeners
// added in code.

#include "engine/core/Component.h"
#include "engine/core/WiredEvent.h"

namespace engine {

class Button : public Component {
public:
    static constexpr const char* TypeName = "Button";

    bool Interactable = true;
    WiredEvent OnClick;

    template <class V> void Fields(V& v) {
        v("Interactable", Interactable);
        v("OnClick", OnClick);
    }
};

} // namespace engine
