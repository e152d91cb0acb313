#pragma once
// The sounds of the player's own actions in a level: taking something in
// hand, and making something at a fire (a fire lit, a fish cooked). One per
// scene; gameplay objects call Play and are silent where the scene has none.
// Each sound plays over the others on the behaviour's source, so a pickup
// never cuts off the music or a result sting on the controller's source.

#include "kit/Singleton.h"

#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"

#include <memory>

namespace Tamberworks::Survival {

enum class ActionSound { Pickup, Craft };

class ActionSounds : public Shared::Singleton<ActionSounds> {
public:
    static constexpr const char* TypeName = "ActionSounds";

    engine::Ref<engine::AudioSource> Source;
    std::shared_ptr<const engine::AudioClip> Pickup;
    std::shared_ptr<const engine::AudioClip> Craft;

    template <class V> void Fields(V& v) {
        v("Source", Source);
        v("Pickup", Pickup);
        v("Craft", Craft);
    }

    // On the scene's one ActionSounds, if there is one.
    static void Play(ActionSound sound);
    void PlayHere(ActionSound sound);
};

} // namespace Tamberworks::Survival
