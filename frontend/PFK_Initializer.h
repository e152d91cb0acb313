#pragma once
// The start-up sync with the project server, on an object kept for the whole
// run: it waits until the internet is reachable (a probe fetched again every
// minute until one succeeds), fetches the project record and then the ad
// placements, applies them to the kit settings for this run only, and starts
// the mediation wrapper. Any failure ends the sync for the run and the game
// goes on with its stored settings. The server's and the probe's addresses
// come from the engine's options (--server, --probe); a run without them is
// told so once and does not sync. A later copy destroys itself, so the sync
// runs once per run.

#include "kit/PersistentService.h"

#include "engine/core/Routine.h"

namespace Tamberworks::Playframe {

class PFK_Initializer : public PersistentService<PFK_Initializer> {
public:
    static constexpr const char* TypeName = "PFK_Initializer";
    static constexpr double RetryAfter = 60.0; // seconds of real time between probes while offline

    static void Methods(engine::MethodTable& m);

    void OnStart() override;

    engine::Routine CheckInternetConnection(double waitTime);
    engine::Routine FetchProjectData();
    engine::Routine FetchProjectPlacements();
};

} // namespace Tamberworks::Playframe
