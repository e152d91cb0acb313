/*
 * Serves a tap first in each frame, then casts the look ray and turns what it hits into a target,
 * a button state, a crosshair colour and a hint. DetectedObject carries the target from one
 * frame's look to the next frame's tap or to the button's listener. HintVisible remembers which
 * way the strip last went, so a slide starts on a change and not on every frame. OnStart has to
 * run first, because it sets Self, and without that CheckInteract does nothing.
 */
#include "survival/CameraRaycast.h"

#include "survival/Glide_UIAnimator.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsAccess.h"

namespace Tamberworks::Survival {
namespace {

constexpr float Reach = 3.0f;
constexpr float HintSlideSeconds = 0.2f;

// The first rich-text label below the strip (not the strip's own), hidden ones too.
engine::RichTextLabel* FirstLabelBelow(engine::SceneObject& strip) {
    for (engine::Transform* child : strip.GetTransform().Children()) {
        if (auto* label = child->Owner().FindBelow<engine::RichTextLabel>(true)) return label;
    }
    return nullptr;
}

} // namespace

void CameraRaycast::Methods(engine::MethodTable& m) {
    m.Add("Interact", &CameraRaycast::Interact);
}

void CameraRaycast::OnStart() {
    Self = &Owner();
    if (auto* button = InteractBtn.Get()) {
        button->Interactable = false;
        button->OnClick.RemoveAllListeners();
        // The listener holds a Ref and tests it, so a click that comes after this component is
        // gone does nothing.
        button->OnClick.AddListener([self = engine::Ref<CameraRaycast>(this)] {
            if (self) self->Interact();
        });
    }
    if (!UseHints) return;
    if (engine::UiRect* strip = Hint.Get()) {
        HintText = FirstLabelBelow(strip->Owner());
        if (auto* text = HintText.Get()) text->Value.clear();
        // The strip's place in the scene is its shown position and replaces any HintY from the
        // data. Placed at 60, it shows at 60 and hides at -60.
        HintY = strip->PivotOffset.y;
        // Hidden at the mirror image of where the scene shows it.
        if (auto* animator = Glide_UIAnimator::Instance()) {
            animator->SetY(*strip);
        } else {
            strip->PivotOffset.y = -strip->PivotOffset.y;
        }
    }
    HintVisible = false;
}

void CameraRaycast::OnFrame(double) {
    // Before the new look: a tap acts on what was detected last frame.
    if (GetWorld().GetInput().PointerPressed()) Interact();
    CheckInteract();
}

void CameraRaycast::CheckInteract() {
    engine::SceneObject* eye = Self.Get();
    if (!eye) return;
    engine::RayQuery ray;
    ray.Origin = eye->GetTransform().Position();
    ray.Direction = eye->GetTransform().Forward();
    ray.MaxDistance = Reach;
    ray.Mask = LayerToDetect;
    // Cleared first, so a miss does not leave the last frame's hit behind.
    hit = {};
    const bool hitSomething = engine::CastRay(GetWorld(), ray, hit);
    engine::SceneObject* object = hitSomething ? hit.HitObject.Get() : nullptr;
    const char* message = nullptr;
    if (object && object->HasTag("Interactable")) {
        message = "INTERACT";
    } else if (object && object->HasTag("Indicator")) {
        message = "PLACE CONE";
    } else if (object && object->HasTag("PlayerVehicle")) {
        message = "ENTER CAR";
    }
    if (!message) {
        DetectedObject = nullptr;
        SetButtonInteractable(false);
        if (UseCrosshair) ToggleCrosshairColor(NormalColor);
        if (UseHints) ToggleHints(false);
        return;
    }
    // A vehicle is only named: what was detected before stays detected.
    if (!object->HasTag("PlayerVehicle")) {
        DetectedObject = object;
        SetButtonInteractable(true);
    }
    if (UseCrosshair) ToggleCrosshairColor(DetectedColor);
    if (UseHints) ToggleHints(true, std::string(message));
}

void CameraRaycast::Interact() {
    engine::SceneObject* target = DetectedObject.Get();
    // The tags are read again here because the object may have changed or gone since the ray found
    // it.
    if (!target || !(target->HasTag("Indicator") || target->HasTag("Interactable"))) return;
    // Whoever handles "Action" on that object acts; having none is not a fault.
    target->CallByName("Action", {}, false);
    // Forgotten until the ray finds it again. After a tap that can be in the same frame, since
    // OnFrame calls CheckInteract next.
    DetectedObject = nullptr;
    if (UseHints) ToggleHints(false);
    ToggleCrosshairColor(NormalColor);
    SetButtonInteractable(false);
}

void CameraRaycast::ToggleHints(bool Toggle, std::optional<std::string> Message) {
    engine::UiRect* strip = Hint.Get();
    if (!strip) return;
    // The text is replaced even while the strip is showing, so looking from one kind of target to
    // another changes the words without a new slide.
    if (Message) {
        if (auto* text = HintText.Get()) text->Value = std::move(*Message);
    }
    // CheckInteract calls this every frame, so the slide starts just when the state flips;
    // otherwise each frame would start the movement again.
    if (Toggle && !HintVisible) {
        HintVisible = true;
        SlideHint(HintY);
    } else if (!Toggle && HintVisible) {
        HintVisible = false;
        SlideHint(-HintY);
    }
}

void CameraRaycast::SlideHint(float y) {
    engine::UiRect* strip = Hint.Get();
    if (!strip) return;
    if (auto* animator = Glide_UIAnimator::Instance()) {
        animator->MoveY(*strip, y, HintSlideSeconds, {});
    } else {
        // No animator in this app: the strip jumps rather than slides.
        strip->PivotOffset.y = y;
    }
}

void CameraRaycast::ToggleCrosshairColor(const glm::vec4& R) {
    if (auto* crosshair = Crosshair.Get()) crosshair->Color = R;
}

void CameraRaycast::SetButtonInteractable(bool interactable) {
    if (auto* button = InteractBtn.Get()) button->Interactable = interactable;
}

} // namespace Tamberworks::Survival
