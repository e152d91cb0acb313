#include "frontend/MenuSteps.h"

#include "session/GameManager.h"

#include "kit/FadeSystem.h"
#include "kit/PFK_SFXController.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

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
        GameManager::Instance().NextSceneToLoad = scene;
        FadeToScene(world, ToString(Generic::Scenes::LoadingScreen));
    } else {
        FadeToScene(world, ToString(scene));
    }
}

} // namespace Tamberworks::Playframe
