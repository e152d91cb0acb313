/*
 * Raises button clicks and passes each pointer event on to the sliders and drop-downs, running a
 * new hit test per event so that changes made by an earlier click are seen.
 */
#include "engine/ui/UiPointer.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiHitTest.h"

namespace engine {

void UiPointer::OnInput(World& world) {
    for (const InputEvent& event : world.GetInput().PointerEvents()) {
        const auto hit = HitTest(world, world.GetScreen(), event.Position);
        Button* button = hit ? ClickableButton(*hit) : nullptr;
        if (event.Type == InputEvent::Kind::PointerDown) {
            pressed_ = button;
        } else if (event.Type == InputEvent::Kind::PointerUp) {
            Button* pressed = pressed_.Get();
            // Forgotten before the click is raised, so each press yields at most one click.
            pressed_.Reset();
            if (button && button == pressed) button->OnClick.Raise();
        }
        controls_.OnPointerEvent(world, event);
    }
    controls_.FollowHeld(world);
}

} // namespace engine
