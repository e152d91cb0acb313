#pragma once
// The scene fader's persistent object: one per process, kept across scene
// loads. The fade overlay, its animation and the faded scene change are not
// here yet; this behaviour only establishes the single persistent fader that
// the game manager creates.

#include "kit/PersistentService.h"

namespace Tamberworks::Playframe {

class FadeSystem : public PersistentService<FadeSystem> {
public:
    static constexpr const char* TypeName = "FadeSystem";
};

} // namespace Tamberworks::Playframe
