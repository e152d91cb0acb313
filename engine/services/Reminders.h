#pragma once
// Local notifications: reminders the system shows at a set time, with or
// without the game running, and the player's permission for them. Times are
// seconds since the Unix epoch on the implementation's clock (Now()), since a
// reminder outlives the process that scheduled it.

#include "engine/base/Status.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NotificationPermission { NotDetermined, Denied, Authorized, Provisional };

struct Reminder {
    std::string Id; // scheduling an id again replaces the earlier reminder
    std::string Title;
    std::string Text;
    int64_t FireAt = 0;      // seconds since the Unix epoch
    int64_t RepeatEvery = 0; // seconds; 0 fires once

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Title", Title);
        v("Text", Text);
        v("FireAt", FireAt);
        v("RepeatEvery", RepeatEvery);
    }
};

class Reminders {
public:
    virtual ~Reminders() = default;

    virtual NotificationPermission Permission() const = 0;
    // Asks the player when nobody has yet; `whenAnswered` hears the state
    // (at once when it is already decided), if `requester` (when set) still exists then.
    virtual void RequestPermission(Ref<Object> requester,
                                   std::function<void(NotificationPermission)> whenAnswered) = 0;

    // Fails with why the reminder was refused (nothing changed then).
    virtual Status Schedule(const Reminder& reminder) = 0;
    virtual void Cancel(std::string_view id) = 0;
    virtual void CancelAll() = 0;
    // The reminders still to come, soonest first; a repeating one at its next time.
    virtual std::vector<Reminder> List() const = 0;

    virtual int64_t Now() const = 0;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::NotificationPermission, ENGINE_ENUM_VALUE(NotDetermined), ENGINE_ENUM_VALUE(Denied),
                  ENGINE_ENUM_VALUE(Authorized), ENGINE_ENUM_VALUE(Provisional))
