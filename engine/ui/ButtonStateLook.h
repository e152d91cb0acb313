#pragma once
// Shows whether a button can be pressed: while its Button is interactable the
// element's Image takes the Enabled colour, otherwise the Disabled colour, and
// DisabledMark (a padlock, say) is switched on only while it cannot be
// pressed. Screens that lock buttons in code (levels not reached yet, a
// character not bought) then look locked without knowing about it.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <glm/vec4.hpp>

namespace engine {

class SceneObject;

class ButtonStateLook : public Behaviour {
public:
    static constexpr const char* TypeName = "ButtonStateLook";

    glm::vec4 Enabled{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 Disabled{0.45f, 0.45f, 0.48f, 1.0f};
    Ref<SceneObject> DisabledMark;

    template <class V> void Fields(V& v) {
        v("Enabled", Enabled);
        v("Disabled", Disabled);
        v("DisabledMark", DisabledMark);
    }

    void OnCreate() override { Apply(); }
    // After every behaviour's frame, so the picture shows the state code left.
    void OnAfterFrame(double /*dt*/) override { Apply(); }
    void Apply();
};

} // namespace engine
