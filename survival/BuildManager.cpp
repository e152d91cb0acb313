/*
 * Polls the keyboard once a frame and changes to scene 0 when F1 was pressed.
 */
#include "survival/BuildManager.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace Tamberworks::Survival {

void BuildManager::OnFrame(double) {
    engine::World& world = GetWorld();
    if (world.GetInput().WasPressed(engine::Key::F1)) world.Scenes().ChangeScene(0);
}

} // namespace Tamberworks::Survival
