/*
 * Looks up on-screen controls across the world, inactive ones included, and tests whether a tap
 * would reach one. Both finders share one search, which settles for a control that is not live
 * only when no live one matches. The tap test leaves the general steps to CheckTap and adds the
 * control's own enabled state.
 */
#include "engine/touch/TouchCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchStick.h"

namespace engine {

namespace {

template <class T> T* FindPreferringLive(const World& world, auto matches) {
    T* found = nullptr;
    for (T* control : world.FindAll<T>(true)) {
        if (!matches(*control)) continue;
        // The first live match ends the search at once; the first match of any kind is the
        // fallback, so the result is null only when nothing matches.
        if (control->IsLive()) return control;
        if (!found) found = control;
    }
    return found;
}

} // namespace

TouchButton* FindTouchButton(const World& world, std::string_view controlName) {
    return FindPreferringLive<TouchButton>(
        world, [controlName](const TouchButton& button) { return button.ControlName == controlName; });
}

TouchStick* FindTouchStick(const World& world) {
    return FindPreferringLive<TouchStick>(world, [](const TouchStick&) { return true; });
}

ClickCheck CheckTouch(const World& world, const Screen& screen, const Behaviour& control) {
    return CheckTap(world, screen, control.Owner(), [&] {
        if (!control.Enabled()) return TapTarget{nullptr, false, "it is disabled"};
        return TapTarget{&control.Owner(), true, {}};
    });
}

} // namespace engine
