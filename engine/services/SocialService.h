#pragma once
// The social network service: initialised once with a completion handler and
// a handler told when the service's own screens cover or uncover the game,
// then told of the app's activation. Its app label and id come from the
// mediation settings; the id is kept in memory only. A frame system, so an
// implementation can deliver its handlers during the frame.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>

namespace engine {

class SocialService : public FrameSystem {
public:
    ~SocialService() override = default;

    virtual void SetAppIdentity(std::string label, std::string appId) = 0;
    virtual bool IsInitialized() const = 0;
    // The handlers run only while `requester` exists. `whenCovering` hears
    // true when the game is shown again, false when the service covers it.
    virtual void Initialize(Ref<Object> requester, std::function<void()> whenDone,
                            std::function<void(bool gameShown)> whenCovering) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace engine
