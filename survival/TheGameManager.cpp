#include "survival/TheGameManager.h"

#include "survival/Interactable.h"
#include "survival/ThePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Survival {

void TheGameManager::Methods(engine::MethodTable& m) {
    m.Add("EnergyBoostAd", &TheGameManager::EnergyBoostAd);
}

void TheGameManager::ObjectPicked(engine::SceneObject& PickedObj) {
    auto* interactable = PickedObj.Get<Interactable>();
    if (engine::SceneObject* point = interactable ? interactable->PositionTf.Get() : nullptr) {
        Positions.emplace_back(point);
        auto used = std::find(UsedPositions.begin(), UsedPositions.end(), point);
        if (used != UsedPositions.end()) UsedPositions.erase(used);
    }
    GetWorld().Destroy(&PickedObj);
}

void TheGameManager::EnergyBoostAd() {
    if (ThePlayer* player = MyPlayer.Get()) {
        player->IncreaseHunger(100);
        return;
    }
    engine::Log::Warning(
        fmt::format("TheGameManager on '{}': no MyPlayer to give the hunger boost to", Owner().Path()));
}

void TheGameManager::TakeBack(engine::SceneObject& used) {
    if (TheGameManager* scripts = Instance()) {
        scripts->ObjectPicked(used);
        return;
    }
    engine::Log::Warning(fmt::format("No TheGameManager in the scene to take '{}' back; it is removed and "
                                     "frees no spawn point",
                                     used.Path()));
    used.GetWorld().Destroy(&used);
}

} // namespace Tamberworks::Survival
