/*
 * Gives the menu screens their shared steps: two sounds, a scene change, a one-button alert and
 * the sizing of the saved player list. The sound functions check for an audio controller
 * themselves, so callers need no test.
 */
#include "frontend/private/MenuSteps.h"

#include "session/GameManager.h"

#include "kit/FadeSystem.h"
#include "kit/PFK_SFXController.h"
#include "kit/SaveData.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <algorithm>

namespace Tamberworks::Playframe {

void PlayButtonSound() {
    if (GameManager::Instance().IsSFXControllerAvailable())
        PFK_SFXController::Instance()->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

void StartMenuMusic() {
    if (GameManager::Instance().IsSFXControllerAvailable())
        PFK_SFXController::Instance()->PlayMusicLoop(Generic::SoundType::MenusMusic);
}

void GoToScene(engine::World& world, Generic::Scenes scene, bool throughLoadingScreen) {
    if (throughLoadingScreen) {
        // Stored before the fade starts, because the loading screen takes its target from here.
        GameManager::Instance().NextSceneToLoad = scene;
        FadeToScene(world, ToString(Generic::Scenes::LoadingScreen));
    } else {
        FadeToScene(world, ToString(scene));
    }
}

void ShowOkAlert(engine::World& world, std::string title, std::string message, engine::Object* requester) {
    engine::Alert alert;
    alert.Title = std::move(title);
    alert.Message = std::move(message);
    alert.Buttons.push_back({"Ok", {}, true});
    alert.Requester = requester;
    world.GetServices().Dialogs().Show(std::move(alert));
}

void AlignSavedPlayers(int32_t count) {
    if (!SaveData::Instance) return;
    auto& players = SaveData::Instance->PlayersData;
    // The list only grows: 1 saved player with count 3 gets two entries made with false. A
    // negative count becomes 0, since the cast would turn it into a huge size.
    const auto wanted = static_cast<size_t>(std::max<int32_t>(count, 0));
    if (players.empty() && wanted > 0) players.emplace_back(true);
    while (players.size() < wanted)
        players.emplace_back(false);
}

} // namespace Tamberworks::Playframe
