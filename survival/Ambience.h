#pragma once
// The sound of the place around the player in a level: wind all the time,
// rain while the rainy sky is up, and the crackle of the nearest burning fire,
// louder the closer the player stands. Each sound is a looping source of its
// own, routed through the effects group, so the effects volume sets them all;
// none of them follows the game's time scale or the music's pause, so the
// world keeps sounding under the result panels.
//
// Listening point: the camera of the character being played (the level
// scripts' MainCam), or this object when there is none.

#include "engine/core/Behaviour.h"
#include "engine/media/AudioSource.h"

#include <glm/vec3.hpp>

namespace Tamberworks::Survival {

class Ambience : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Ambience";

    engine::Ref<engine::AudioSource> Wind;
    engine::Ref<engine::AudioSource> Rain;
    engine::Ref<engine::AudioSource> Crackle;
    float WindVolume = 0.3f;
    float RainVolume = 0.45f;
    // The crackle's volume within CrackleNear metres of a fire; it falls away
    // to silence at CrackleFar.
    float CrackleVolume = 0.7f;
    float CrackleNear = 2.0f;
    float CrackleFar = 16.0f;

    template <class V> void Fields(V& v) {
        v("Wind", Wind);
        v("Rain", Rain);
        v("Crackle", Crackle);
        v("WindVolume", WindVolume);
        v("RainVolume", RainVolume);
        v("CrackleVolume", CrackleVolume);
        v("CrackleNear", CrackleNear);
        v("CrackleFar", CrackleFar);
    }

    void OnFrame(double dt) override;

    // The crackle's share of CrackleVolume at `metres` from the nearest fire:
    // 1 up to CrackleNear, 0 from CrackleFar, easing between.
    float CrackleShare(float metres) const;
    // Whether the played level is a wet one (its level look says so).
    bool Raining() const;

private:
    glm::vec3 ListeningPoint() const;
    // Metres to the nearest live fire; negative when no fire burns.
    float NearestFire(const glm::vec3& from) const;
};

} // namespace Tamberworks::Survival
