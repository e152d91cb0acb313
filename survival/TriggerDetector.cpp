/*
 * Turns the first matching entry into a report. Detect checks the CanDetect latch and the tag,
 * closes the latch, then calls ObjectDetected directly or has CallLater run it by the name listed
 * in Methods. OnStart opens the latch, whatever the scene stored.
 */
#include "survival/TriggerDetector.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace Tamberworks::Survival {

void TriggerDetector::Methods(engine::MethodTable& m) {
    m.Add("ObjectDetected", &TriggerDetector::ObjectDetected);
}

void TriggerDetector::OnStart() {
    CanDetect = true;
    Col = Owner().Get<engine::Collider>();
    if (Col) {
        Col->SetIsVolume(true);
    } else {
        engine::Log::Error(fmt::format("{} on '{}': the object has no Collider; nothing can ever be detected",
                                       KindName(), Owner().Path()));
    }
    // Written as a negated test so that NaN, which fails the >= comparison, is caught along with
    // negatives; isfinite rules out infinity.
    if (DelayCallBack && !(DelayCallTime >= 0.0f && std::isfinite(DelayCallTime))) {
        engine::Log::Warning(
            fmt::format("{} on '{}': DelayCallTime is {}, not a number of seconds from 0 on; "
                        "it reports at once",
                        KindName(), Owner().Path(), DelayCallTime));
        DelayCallTime = 0.0f;
    }
    if (engine::SceneObject* shown = ObjectToTurnOff.Get()) shown->SetSwitchedOn(true);
}

void TriggerDetector::OnVolumeEnter(engine::Collider& other) {
    Detect(other);
}

void TriggerDetector::Detect(const engine::Collider& other) {
    if (!CanDetect || !other.Owner().HasTag(TagToDetect)) return;
    // Closed before the delay starts, so a second match during the wait neither hides nor
    // schedules anything.
    CanDetect = false;
    if (engine::SceneObject* shown = ObjectToTurnOff.Get()) shown->SetSwitchedOn(false);
    if (DelayCallBack) {
        CallLater("ObjectDetected", DelayCallTime);
    } else {
        ObjectDetected();
    }
}

void TriggerDetector::ObjectDetected() {
    // Without a callback the collider and behaviour stay enabled, and the wired event is still
    // raised.
    if (OnDetection) {
        // Called from a copy: the callback may set a new one while it runs,
        // which is cleared with it.
        Detected callback = std::move(OnDetection);
        callback();
        OnDetection = nullptr;
        if (Col) Col->SetEnabled(false);
        SetEnabled(false);
    }
    OnDetectionEvent.Raise();
}

} // namespace Tamberworks::Survival
