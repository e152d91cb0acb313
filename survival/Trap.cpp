/*
 * Runs the trap's cycle: Interact hands over the catch and starts PreyCountdown, which makes the
 * trap ready again, while OnFrame lowers timeValue for the label. IsPreyAvailable gates taking and
 * StartTimer gates the label. The refill hangs on the routine's own wait, not on timeValue
 * reaching 0.
 */
#include "survival/Trap.h"

#include "survival/ActionToast.h"
#include "survival/MinutesSeconds.h"
#include "survival/ThePlayer.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Survival {

void Trap::Methods(engine::MethodTable& m) {
    // Interact starts the routine by this string, so the two must stay the same.
    m.Add("PreyCountdown", &Trap::PreyCountdown);
    m.Add("DisplayTime", &Trap::DisplayTime);
}

void Trap::OnStart() {
    // Every trap refills in 20 seconds whatever the scene says; a value that
    // could never have been meant is still pointed out.
    if (RefreshTime <= 0) {
        engine::Log::Warning(fmt::format("Trap on '{}': RefreshTime is {}, not a positive number of seconds; "
                                         "it refills after {} seconds",
                                         Owner().Path(), RefreshTime, RefillSeconds));
    }
    if (!Meat) {
        engine::Log::Error(fmt::format(
            "Trap on '{}': Meat names no collectable; the trap has no catch to give", Owner().Path()));
    }
    IsPreyAvailable = true;
    // Replaces the scene's value only after the check above has had the chance to report it.
    RefreshTime = RefillSeconds;
    StartTimer = false;
}

void Trap::OnFrame(double dt) {
    if (!StartTimer) return;
    timeValue = timeValue > 0.0f ? timeValue - static_cast<float>(dt) : 0.0f;
    DisplayTime(timeValue);
}

void Trap::Interact(engine::Transform& InteractedWith) {
    if (!IsPreyAvailable) return;
    auto* player = InteractedWith.Owner().Get<ThePlayer>();
    Inventory* inventory = player ? player->PlayerInventory.Get() : nullptr;
    const CollectableObject* catchOf = Meat.Get();
    // Without an inventory or a catch nothing is taken, so the trap stays ready.
    if (!inventory || !catchOf) return;
    // A refused add ends here with the trap still ready: no toast, no countdown.
    if (!inventory->AddItemToInventory(*catchOf)) return;
    ActionToast::Say(GetWorld(), fmt::format("{} +{}", engine::EnumName(catchOf->CollectableName), catchOf->Value));
    // Cleared before the routine starts, so using the trap again during the countdown returns at
    // the top and cannot start a second one.
    IsPreyAvailable = false;
    StartRoutine("PreyCountdown");
}

engine::Routine Trap::PreyCountdown() {
    StartTimer = true;
    timeValue = static_cast<float>(RefreshTime);
    co_await engine::WaitGameSeconds{static_cast<double>(RefreshTime)};
    IsPreyAvailable = true;
    // StartTimer stays set for one more frame after the refill, giving OnFrame a further pass to
    // bring the label to its end.
    co_await engine::NextFrame{};
    StartTimer = false;
    timeValue = static_cast<float>(RefreshTime);
}

void Trap::DisplayTime(float timetoDisplay) {
    if (auto* label = timerText.Get()) shownText_.Show(*label, timetoDisplay);
}

} // namespace Tamberworks::Survival
