#pragma once
// A one-shot trigger volume of the level story: the first object carrying
// TagToDetect to enter it hides ObjectToTurnOff and, at once or DelayCallTime
// seconds of game time later, reports: the code callback OnDetection (once,
// then the volume and this behaviour switch off) and the wired
// OnDetectionEvent. It never re-arms; other tags leave it armed.

#include "engine/core/Behaviour.h"
#include "engine/core/WiredEvent.h"
#include "engine/physics/Collider.h"

#include <functional>
#include <string>

namespace Tamberworks::Survival {

class TriggerDetector : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "TriggerDetector";
    using Detected = std::function<void()>;

    bool CanDetect = true;
    std::string TagToDetect = "Untagged";
    engine::Ref<engine::SceneObject> ObjectToTurnOff;
    bool DelayCallBack = false;
    float DelayCallTime = 1.0f;
    engine::WiredEvent OnDetectionEvent;
    Detected OnDetection;
    engine::Ref<engine::Collider> Col;

    template <class V> void Fields(V& v) {
        v("CanDetect", CanDetect);
        v("TagToDetect", TagToDetect);
        v("ObjectToTurnOff", ObjectToTurnOff);
        v("DelayCallBack", DelayCallBack);
        v("DelayCallTime", DelayCallTime);
        v("OnDetectionEvent", OnDetectionEvent);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnVolumeEnter(engine::Collider& other) override;
    void ObjectDetected();

protected:
    virtual const char* KindName() const { return TypeName; }
    // Arms nothing again: the first matching object spends the detector.
    void Detect(const engine::Collider& other);
};

} // namespace Tamberworks::Survival
