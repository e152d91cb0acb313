/*
 * Copies the button's Interactable state onto its own object's Image and the DisabledMark; without
 * a Button nothing is touched, and the mark is switched only when it disagrees.
 */
#include "engine/ui/ButtonStateLook.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

void ButtonStateLook::Apply() {
    auto* button = Owner().Get<Button>();
    if (!button) return;
    if (auto* image = Owner().Get<Image>()) image->Color = button->Interactable ? Enabled : Disabled;
    if (auto* mark = DisabledMark.Get(); mark && mark->IsSwitchedOn() == button->Interactable)
        mark->SetSwitchedOn(!button->Interactable);
}

} // namespace engine
