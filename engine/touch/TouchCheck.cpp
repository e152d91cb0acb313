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
        if (control->IsLive()) return control;
        if (!found) found = control;
    }
    return found;
}

bool IsInside(const SceneObject& object, const SceneObject& ancestor) {
    for (auto* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->Owner() == &ancestor) return true;
    return false;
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
    ClickCheck check;
    const SceneObject& object = control.Owner();
    UiNode node;
    if (!object.IsActive()) {
        check.Why = "it is inactive";
        return check;
    }
    if (!FindUiNode(screen, object, node)) {
        check.Why = "it is not under an active canvas";
        return check;
    }
    if (!control.Enabled()) {
        check.Why = "it is disabled";
        return check;
    }
    if (!node.Interactable) {
        check.Why = "it is not interactable";
        return check;
    }
    check.Point = node.Rect.Centre();
    const ScreenRect screenRect{{0.0f, 0.0f},
                                {static_cast<float>(screen.Width), static_cast<float>(screen.Height)}};
    if (!screenRect.Contains(check.Point)) {
        check.Why = "its centre is outside the screen";
        return check;
    }
    const auto hit = HitTest(world, screen, check.Point);
    if (!hit) {
        check.Why =
            node.BlocksInput ? "nothing under it catches taps" : "its control group does not catch taps";
        return check;
    }
    if (!IsInside(*hit->Object, object)) {
        check.Why = "it is covered by \"" + hit->Object->Path() + "\"";
        return check;
    }
    check.Ok = true;
    return check;
}

} // namespace engine
