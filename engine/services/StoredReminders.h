#pragma once
// The local reminders: the schedule and the permission kept in one JSON file
// in the data folder, rewritten atomically on every change, so reminders and
// the player's answer survive a restart (and a crash mid-write). Nothing is
// shown by the system here; a window build may add a desktop notification.
//
// The permission question is an alert ("Allow" / "Don't Allow") through the
// alert dialogs, so tests and scripted sessions answer it like any alert.
// A reminder whose time has passed has been delivered: a one-off one is no
// longer listed, a repeating one is listed at its next time.

#include "engine/services/Reminders.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class AlertDialogs;

class StoredReminders final : public Reminders {
public:
    using WallClock = std::function<int64_t()>;

    // Reads the file if it exists; an unreadable one is set aside as
    // "<file>.corrupt" with a warning, and the schedule starts empty.
    // No clock: the system's.
    StoredReminders(std::filesystem::path file, AlertDialogs& dialogs, std::string productName,
                    WallClock clock = nullptr);

    NotificationPermission Permission() const override { return state_.Permission; }
    void RequestPermission(Ref<Object> requester,
                           std::function<void(NotificationPermission)> whenAnswered) override;
    Status Schedule(const Reminder& reminder) override;
    void Cancel(std::string_view id) override;
    void CancelAll() override;
    std::vector<Reminder> List() const override;
    int64_t Now() const override { return clock_(); }

    const std::filesystem::path& File() const { return file_; }

    // The file's record.
    struct State {
        NotificationPermission Permission = NotificationPermission::NotDetermined;
        std::vector<Reminder> Scheduled;
        template <class V> void Fields(V& v) {
            v("Permission", Permission);
            v("Reminders", Scheduled);
        }
    };

private:
    struct Waiter {
        Ref<Object> Requester;
        bool HasRequester = false;
        std::function<void(NotificationPermission)> WhenAnswered;
    };
    void Answer(NotificationPermission answer);
    Status Save();

    std::filesystem::path file_;
    AlertDialogs& dialogs_;
    std::string productName_;
    WallClock clock_;
    State state_;
    std::vector<Waiter> waiting_; // callers of the question still open
};

} // namespace engine
