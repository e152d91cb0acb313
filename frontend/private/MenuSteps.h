#pragma once
// What the menu screens share: the button sound when the game has an audio
// controller, a scene change through the fader (straight there when the game
// runs without one), the one-button alerts that tell the player an outcome,
// and the saved character list kept as long as the list of characters.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Object;
class World;
} // namespace engine

namespace Tamberworks::Playframe {

void PlayButtonSound();
void StartMenuMusic();
// To a scene, through the loading screen when `throughLoadingScreen` is on.
void GoToScene(engine::World& world, Generic::Scenes scene, bool throughLoadingScreen);
// An alert with one cancel button "Ok" that only closes it.
void ShowOkAlert(engine::World& world, std::string title, std::string message,
                 engine::Object* requester = nullptr);
// Gives the loaded save one record per character: an empty list gets `count`
// records with only the first unlocked, a shorter one is filled up with
// locked records, and a longer one is left alone (an unlock is never lost).
void AlignSavedPlayers(int32_t count);

} // namespace Tamberworks::Playframe
