/*
 * Shows a line and hides it again by a countdown: Show fills left_, and OnFrame runs it down and
 * switches the panel off at zero.
 */
#include "survival/ActionToast.h"

#include "engine/core/World.h"

#include <utility>

namespace Tamberworks::Survival {

void ActionToast::OnStart() {
    // If Show ran before OnStart, left_ is above zero and the panel must stay up.
    if (left_ <= 0.0) {
        if (auto* panel = Panel.Get()) panel->SetSwitchedOn(false);
    }
}

void ActionToast::Show(std::string line) {
    if (auto* text = Text.Get()) text->Value = line;
    LastLine = std::move(line);
    left_ = ShowSeconds;
    if (auto* panel = Panel.Get()) panel->SetSwitchedOn(true);
}

void ActionToast::Say(engine::World& world, std::string line) {
    if (auto* toast = world.FindFirst<ActionToast>()) toast->Show(std::move(line));
}

void ActionToast::OnFrame(double dt) {
    if (left_ <= 0.0) return;
    left_ -= dt;
    if (left_ <= 0.0) {
        if (auto* panel = Panel.Get()) panel->SetSwitchedOn(false);
    }
}

} // namespace Tamberworks::Survival
