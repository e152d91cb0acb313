#pragma once
// The audio controller's persistent object: one per process, kept across
// scene loads. Music and sound playback are not here yet; the game manager's
// IsSFXControllerAvailable() already answers by its presence.

#include "kit/PersistentService.h"

namespace Tamberworks::Playframe {

class PFK_AudioController : public PersistentService<PFK_AudioController> {
public:
    static constexpr const char* TypeName = "PFK_AudioController";
};

} // namespace Tamberworks::Playframe
