#include "engine/tween/TweenHandle.h"

#include "engine/tween/private/TweenTrack.h"

namespace engine {

TweenTrack* TweenHandle::Live() const {
    // The system holds the only owning pointer, so this lock ends within the call.
    const auto track = track_.lock();
    return track && !track->Done ? track.get() : nullptr;
}

bool TweenHandle::IsPlaying() const {
    return Live() != nullptr;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> action) {
    if (TweenTrack* track = Live()) track->OnComplete = std::move(action);
    return *this;
}

TweenHandle& TweenHandle::UseRealTime(bool real) {
    if (TweenTrack* track = Live()) track->RealTime = real;
    return *this;
}

bool TweenHandle::Kill() {
    TweenTrack* track = Live();
    if (!track) return false;
    track->Done = true;
    return true;
}

} // namespace engine
