#pragma once
// Ad configuration of one menu placement, as the settings record holds it and
// as the server sends it.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <string>

namespace Tamberworks::Playframe {

struct AdPlacements {
    bool Use = false;
    Shared::PlacementNames PlacementName = Shared::PlacementNames::MainMenu;
    Shared::PlacementTypes PlacementType = Shared::PlacementTypes::Network;

    AdPlacements() = default;
    AdPlacements(bool use, Shared::PlacementNames placementName, Shared::PlacementTypes placementType)
        : Use(use), PlacementName(placementName), PlacementType(placementType) {}

    template <class V> void Fields(V& v) {
        v("Use", Use);
        v("PlacementName", PlacementName);
        v("PlacementType", PlacementType);
    }
    bool operator==(const AdPlacements&) const = default;
};

// The wire form: enumerator names as text and the switch as a number.
struct AdPlacementsServer {
    std::string Placement;
    std::string PlacementType;
    int32_t Use = 0;

    template <class V> void Fields(V& v) {
        v("Placement", Placement);
        v("PlacementType", PlacementType);
        v("Use", Use);
    }
};

} // namespace Tamberworks::Playframe
