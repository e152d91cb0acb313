#include "survival/FirePlace.h"

#include "survival/ActionSounds.h"
#include "survival/ActionToast.h"
#include "survival/ThePlayer.h"
#include "survival/private/StoryProgress.h"

#include "session/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Survival {

void FirePlace::OnStart() {
    if (!FireTemplate) {
        engine::Log::Error(fmt::format(
            "FirePlace on '{}': FireTemplate names no template; no fire can be built here", Owner().Path()));
    }
}

void FirePlace::Interact(engine::Transform& InteractedWith) {
    // A fire place is used once, also when asked twice before it is gone.
    if (Owner().IsDestroying()) return;
    auto* player = InteractedWith.Owner().Get<ThePlayer>();
    if (!player || !player->RecipeBook || !player->PlayerInventory) return;
    if (player->RecipeBook->CheckIfMakeable(CraftType::Fire, *player->PlayerInventory)) SetFire(*player);
}

void FirePlace::SetFire(ThePlayer& other) {
    // Without a fire to put here the materials and the fire place are kept
    // (the fault was reported at start).
    if (!FireTemplate) return;
    const engine::Transform& here = GetTransform();
    if (!GetWorld().Spawn(*FireTemplate, here.Position(), here.Rotation())) return;
    if (other.PlayerInventory && other.RecipeBook)
        other.PlayerInventory->MakeDeductions(CraftType::Fire, *other.RecipeBook);
    ActionSounds::Play(ActionSound::Craft);
    ActionToast::Say(GetWorld(), "Fire built");
    if (PlaysStoryLevel(2)) Playframe::GameManager::Instance().ObjectiveComplete();
    GetWorld().Destroy(&Owner());
}

} // namespace Tamberworks::Survival
