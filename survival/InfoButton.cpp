/*
 * Drives the panel's opacity and input from a single flag. Start forces the hidden state at once,
 * whatever the scene data held; each toggle flips the flag, begins a fade towards the new opacity
 * and switches input without waiting.
 */
#include "survival/InfoButton.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace Tamberworks::Survival {
namespace {

constexpr double FadeSeconds = 0.5;

} // namespace

void InfoButton::Methods(engine::MethodTable& m) {
    m.Add("ToggleButtons", &InfoButton::ToggleButtons);
}

void InfoButton::OnStart() {
    toggle = false;
    if (auto* group = panel.Get()) {
        group->SetAlpha(0.0f);
        group->Interactable = false;
        group->BlocksInput = false;
    }
}

void InfoButton::ToggleButtons() {
    toggle = !toggle;
    engine::ControlGroup* group = panel.Get();
    if (!group) return;
    GetWorld().GetTweens().Play(engine::OpacityTo(*group, toggle ? 1.0f : 0.0f, FadeSeconds));
    // Taps change at once, before the fade has run.
    group->Interactable = toggle;
    group->BlocksInput = toggle;
}

} // namespace Tamberworks::Survival
