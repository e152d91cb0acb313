#pragma once
// A TriggerDetector that also reports an object already inside the volume
// once it carries TagToDetect (tagged after it entered): every physics step
// it looks at what is inside, not only at what enters.

#include "survival/TriggerDetector.h"

#include <vector>

namespace Tamberworks::Survival {

class TriggerStayDetector : public TriggerDetector {
public:
    static constexpr const char* TypeName = "TriggerStayDetector";

    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;
    void OnPhysicsStep(double dt) override;

protected:
    const char* KindName() const override { return TypeName; }

private:
    std::vector<engine::Ref<engine::Collider>> inside_;
};

} // namespace Tamberworks::Survival
