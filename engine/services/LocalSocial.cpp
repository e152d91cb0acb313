/*
 * Stands in for a social service: Initialize only stores the callbacks, and the next OnInput
 * settles the outcome.
 */
#include "engine/services/LocalSocial.h"

#include "engine/core/Log.h"

#include <utility>

namespace engine {

void LocalSocial::SetAppIdentity(std::string label, std::string appId) {
    label_ = std::move(label);
    appId_ = std::move(appId);
}

void LocalSocial::Initialize(Ref<Object> requester, std::function<void()> whenDone,
                             std::function<void(bool)> whenCovering) {
    ++initializeCalls_;
    requester_ = std::move(requester);
    // Remembers that a requester was given, so RequesterGone can tell one that has since vanished
    // from none at all; without one, callbacks still run.
    hasRequester_ = static_cast<bool>(requester_);
    whenDone_ = std::move(whenDone);
    whenCovering_ = std::move(whenCovering);
    initializing_ = true;
}

void LocalSocial::OnInput(World&) {
    if (!initializing_) return;
    initializing_ = false;
    initialized_ = !appId_.empty();
    Log::Info(initialized_ ? "Local social service: initialised" : "Local social service: no app id is set");
    // Called on failure too, so the receiver has to check IsInitialized.
    if (whenDone_ && !RequesterGone()) whenDone_();
}

void LocalSocial::Cover(bool covered) {
    // Inverted because the callback takes whether the game is shown.
    if (whenCovering_ && !RequesterGone()) whenCovering_(!covered);
}

void LocalSocial::ActivateApp() {
    if (!initialized_) {
        Log::Warning("Local social service: app activation dropped: the service is not initialised");
        return;
    }
    ++activations_;
    file_.Append({{"event", "ActivateApp"}});
}

} // namespace engine
