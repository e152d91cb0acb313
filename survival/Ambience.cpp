#include "survival/Ambience.h"

#include "survival/Fire.h"
#include "survival/LevelLook.h"
#include "survival/TheGameManager.h"

#include "engine/core/World.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Tamberworks::Survival {
namespace {

// Plays a loop at `volume`, or stops it at 0, touching the source only when
// its state must change: a Play() would restart the loop from its beginning.
void Hold(engine::AudioSource* source, float volume) {
    if (!source || !source->IsLive()) return;
    if (volume <= 0.0f) {
        if (source->IsPlaying()) source->Stop();
        return;
    }
    source->SetVolume(volume);
    if (!source->IsPlaying()) {
        source->Loop = true;
        source->Play();
    }
}

} // namespace

void Ambience::OnFrame(double) {
    Hold(Wind.Get(), WindVolume);
    Hold(Rain.Get(), Raining() ? RainVolume : 0.0f);
    const float metres = NearestFire(ListeningPoint());
    Hold(Crackle.Get(), metres < 0.0f ? 0.0f : CrackleVolume * CrackleShare(metres));
}

float Ambience::CrackleShare(float metres) const {
    if (metres <= CrackleNear) return 1.0f;
    if (metres >= CrackleFar || CrackleFar <= CrackleNear) return 0.0f;
    // Squared, so the crackle fades in slowly from afar and grows quickly
    // over the last steps to the fire, as a sound's loudness does.
    const float closeness = (CrackleFar - metres) / (CrackleFar - CrackleNear);
    return closeness * closeness;
}

bool Ambience::Raining() const { return IsRaining(GetWorld()); }

glm::vec3 Ambience::ListeningPoint() const {
    if (const TheGameManager* scripts = TheGameManager::Instance()) {
        if (const engine::SceneObject* camera = scripts->MainCam.Get())
            return camera->GetTransform().Position();
    }
    return Owner().GetTransform().Position();
}

float Ambience::NearestFire(const glm::vec3& from) const {
    float nearest = -1.0f;
    for (const Fire* fire : GetWorld().FindAll<Fire>()) {
        glm::vec3 offset = fire->Owner().GetTransform().Position() - from;
        offset.y = 0.0f; // the fire sits on the ground, the ear at head height
        const float metres = glm::length(offset);
        if (nearest < 0.0f || metres < nearest) nearest = metres;
    }
    return nearest;
}

} // namespace Tamberworks::Survival
