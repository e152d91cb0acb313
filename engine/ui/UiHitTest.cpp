/*
 * Finds what a tap lands on and predicts whether a tap would work. HitTest goes through the UI in
 * drawing order and keeps the last match. CheckTap runs that same test at an element's centre and
 * asks the caller's function which object has to be reached, and CheckClick supplies that function
 * for buttons.
 */
#include "engine/ui/UiHitTest.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace engine {

namespace {

// One catching graphic is enough when an object carries several. An object with none of these four
// is never hit itself, even if it has a Button.
bool CatchesTaps(const SceneObject& object) {
    if (auto* image = object.Get<Image>(); image && image->CatchesTaps) return true;
    if (auto* raw = object.Get<TextureImage>(); raw && raw->CatchesTaps) return true;
    if (auto* text = object.Get<TextLabel>(); text && text->CatchesTaps) return true;
    if (auto* rich = object.Get<RichTextLabel>(); rich && rich->CatchesTaps) return true;
    return false;
}

} // namespace

bool IsSelfOrBelow(const SceneObject& object, const SceneObject& ancestor) {
    return &object == &ancestor || object.GetTransform().IsChildOf(ancestor.GetTransform());
}

std::optional<UiHit> HitTest(const World& world, const Screen& screen, glm::vec2 point) {
    std::optional<UiHit> top;
    // Drawing order is back to front, so the last hit is the one on top.
    VisitUi(world, screen, [&](const UiNode& node) {
        // Opacity plays no part here: a graphic faded to zero alpha still takes the tap.
        if (node.BlocksInput && node.Rect.Contains(point) && CatchesTaps(*node.Object))
            top = UiHit{node.Object, node};
    });
    return top;
}

Button* ClickableButton(const UiHit& hit) {
    if (!hit.Node.Interactable) return nullptr;
    // Only the nearest button counts. If it is disabled the search stops, and a button further up
    // is not tried.
    Button* button = hit.Object->FindAbove<Button>();
    if (!button || !button->Interactable) return nullptr;
    return button;
}

// The first check that fails supplies the reason, so the order of the checks decides which message
// a caller sees when several apply.
ClickCheck CheckTap(const World& world, const Screen& screen, const SceneObject& object,
                    const std::function<TapTarget()>& target) {
    ClickCheck check;
    UiNode node;
    if (!object.IsActive()) {
        check.Why = "it is inactive";
        return check;
    }
    if (!FindUiNode(screen, object, node)) {
        check.Why = "it is not under an active canvas";
        return check;
    }
    // Asked only once the object is known to be active and laid out.
    const TapTarget wanted = target();
    if (!wanted.Refused.empty()) {
        check.Why = wanted.Refused;
        return check;
    }
    if (!wanted.Interactable || !node.Interactable) {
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
    // A child drawn over the control, such as a label on a button, counts as the control and not
    // as a cover. With no Reached object, whatever was hit is accepted.
    if (wanted.Reached && !IsSelfOrBelow(*hit->Object, *wanted.Reached)) {
        check.Why = "it is covered by \"" + hit->Object->Path() + "\"";
        return check;
    }
    check.Ok = true;
    return check;
}

ClickCheck CheckClick(const World& world, const Screen& screen, const SceneObject& object) {
    // The object to reach is the button's owner, not `object`. A check on a label inside a button
    // thus passes when the tap lands on the button's background.
    return CheckTap(world, screen, object, [&] {
        const Button* button = object.FindAbove<Button>();
        if (!button) return TapTarget{nullptr, false, "it has no button"};
        return TapTarget{&button->Owner(), button->Interactable, {}};
    });
}

} // namespace engine
