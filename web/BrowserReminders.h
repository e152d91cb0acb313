#pragma once
// Reminders in the browser. The schedule and the player's answer are kept by
// the local reminder file as on the desktop (a page cannot wake itself once
// it is closed, so nothing is lost when it is); where the browser's
// Notifications API is granted, each reminder is also shown by the browser
// at its time while the page is open. When the player says yes to the
// game's own question, the browser is asked too (the answer's tap is the
// gesture it needs). Each step logs which of the two took it.

#include "engine/services/AlertDialogs.h"
#include "engine/services/StoredReminders.h"

#include <memory>

namespace web {

class BrowserReminders final : public engine::Reminders {
public:
    BrowserReminders(std::shared_ptr<engine::AlertDialogs> dialogs, std::unique_ptr<engine::StoredReminders> local);

    engine::NotificationPermission Permission() const override { return local_->Permission(); }
    void RequestPermission(engine::Ref<engine::Object> requester,
                           std::function<void(engine::NotificationPermission)> whenAnswered) override;
    engine::Status Schedule(const engine::Reminder& reminder) override;
    void Cancel(std::string_view id) override;
    void CancelAll() override;
    std::vector<engine::Reminder> List() const override { return local_->List(); }
    int64_t Now() const override { return local_->Now(); }

private:
    std::shared_ptr<engine::AlertDialogs> dialogs_; // the local reminders ask through these
    std::unique_ptr<engine::StoredReminders> local_;
};

} // namespace web
