#pragma once
// What the menu screens share: the button sound when the game has an audio
// controller, and a scene change through the fader (straight there when the
// game runs without one).

#include "kit/SharedTypes.h"

#include <optional>
#include <string>

namespace engine {
class World;
}

namespace Tamberworks::Playframe {

void PlayButtonSound();
void StartMenuMusic();
// To a scene, through the loading screen when `throughLoadingScreen` is on.
void GoToScene(engine::World& world, Generic::Scenes scene, bool throughLoadingScreen);

} // namespace Tamberworks::Playframe
