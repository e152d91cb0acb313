/*
 * Plays the pickup or craft clip on the scene's shared source; Play forwards to the instance, and
 * a missing instance, source or clip means silence.
 */
#include "survival/ActionSounds.h"

namespace Tamberworks::Survival {

void ActionSounds::Play(ActionSound sound) {
    if (ActionSounds* sounds = Instance()) sounds->PlayHere(sound);
}

void ActionSounds::PlayHere(ActionSound sound) {
    engine::AudioSource* source = Source.Get();
    const auto& clip = sound == ActionSound::Pickup ? Pickup : Craft;
    if (!source || !source->IsLive() || !clip) return;
    source->PlayOverlapping(clip);
}

} // namespace Tamberworks::Survival
