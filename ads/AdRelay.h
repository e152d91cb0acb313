#pragma once
// The mediation wrapper's persistent object: one per process, kept across
// scene loads. Initialisation, consent, the ad network and cross-promotion are
// not here yet; this behaviour only establishes the single wrapper that the
// game manager creates when none exists.

#include "kit/PersistentService.h"

namespace Tamberworks::Relay {

class AdRelay : public Playframe::PersistentService<AdRelay> {
public:
    static constexpr const char* TypeName = "AdRelay";
};

} // namespace Tamberworks::Relay
