/*
 * Remembers the colliders that enter while CanDetect holds and offers them to Detect again on each
 * physics step until one matches.
 */
#include "survival/TriggerStayDetector.h"

#include <algorithm>

namespace Tamberworks::Survival {

void TriggerStayDetector::OnVolumeEnter(engine::Collider& other) {
    if (CanDetect) inside_.emplace_back(&other);
    Detect(other);
}

void TriggerStayDetector::OnVolumeExit(engine::Collider& other) {
    std::erase_if(inside_,
                  [&other](const engine::Ref<engine::Collider>& held) { return held.Get() == &other; });
}

void TriggerStayDetector::OnPhysicsStep(double) {
    if (!CanDetect) {
        inside_.clear();
        return;
    }
    // Destroyed colliders leave empty references, which must go before the loop dereferences them.
    std::erase_if(inside_, [](const engine::Ref<engine::Collider>& held) { return !held; });
    for (const auto& held : inside_) {
        Detect(*held);
        if (!CanDetect) break;
    }
}

} // namespace Tamberworks::Survival
