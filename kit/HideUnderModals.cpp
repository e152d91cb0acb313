/*
 * Recomputes on activation and after every frame whether a modal covers the screen, and writes the
 * answer straight to the alpha of the owner's ControlGroup, so nothing is remembered from one
 * frame to the next.
 */
#include "kit/HideUnderModals.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/ControlGroup.h"

namespace Tamberworks::Playframe {

void HideUnderModals::OnActivated() {
    Apply();
}

void HideUnderModals::OnAfterFrame(double /*dt*/) {
    Apply();
}

bool HideUnderModals::IsCovered() const {
    if (GetWorld().GetServices().Dialogs().IsAnyOnScreen()) return true;
    for (const auto& modal : Modals) {
        // An entry that resolves to null counts as not covering.
        const engine::SceneObject* panel = modal.Get();
        if (panel && panel->IsActive()) return true;
    }
    return false;
}

void HideUnderModals::Apply() {
    engine::ControlGroup* group = Owner().Get<engine::ControlGroup>();
    if (!group) group = &Owner().Add<engine::ControlGroup>();
    group->SetAlpha(IsCovered() ? 0.0f : 1.0f);
    group->BlocksInput = false;
}

} // namespace Tamberworks::Playframe
