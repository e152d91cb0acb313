#pragma once
// The system's share sheet: a text and a link offered to whatever the player
// shares with, and later, whether they shared. This class keeps the open
// shares and reports their outcome; an implementation presents them
// (RecordedShares keeps them for tests; the system's sheet on a phone).

#include "engine/assets/EnumNames.h"
#include "engine/core/Object.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {

enum class ShareOutcome { Shared, Cancelled, Failed };

struct ShareRequest {
    std::string Text;
    std::string Link;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    // Opens the sheet; `whenDone` hears the outcome, if `requester` (when set) still exists then.
    void Share(ShareRequest request, Ref<Object> requester, std::function<void(ShareOutcome)> whenDone);
    size_t OpenCount() const { return open_.size(); }

    // The oldest open share ended so (the system reports it; tests call it).
    // False when none is open.
    bool Finish(ShareOutcome outcome);

protected:
    virtual void Present(const ShareRequest& request) = 0;

private:
    struct OpenShare {
        Ref<Object> Requester;
        bool HasRequester = false;
        std::function<void(ShareOutcome)> WhenDone;
    };
    std::deque<OpenShare> open_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::ShareOutcome, ENGINE_ENUM_VALUE(Shared), ENGINE_ENUM_VALUE(Cancelled),
                  ENGINE_ENUM_VALUE(Failed))
