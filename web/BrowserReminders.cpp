/*
 * Sends each reminder call to the local store first, then mirrors it in the browser as a timer on
 * the page. The timers sit in a Map on the Module object under the reminder's id, shared by the
 * functions that set and clear them, so an id has at most one pending. Schedule is what starts a
 * timer, and only when the store has accepted the reminder and the browser's permission is granted
 * at that moment.
 */
#include "web/BrowserReminders.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>
#include <fmt/format.h>

#include <string>
#include <utility>

namespace web {
namespace {

// The typeof test comes first because naming a global the browser lacks would throw.
EM_JS(int, survival_notifications_granted, (), {
    return typeof Notification === "function" && Notification.permission === "granted" ? 1 : 0;
});

// Asks the browser once, when it has not been answered there yet.
EM_JS(void, survival_notifications_ask, (), {
    if (typeof Notification !== "function" || Notification.permission !== "default") return;
    Notification.requestPermission().then((answer) => {
        Module.printErr("Reminders: the browser's notifications were " + (answer === "granted" ? "granted" : "refused"));
    }, () => {});
});

// Shows the reminder at its time while the page lives (and again every
// `repeat` seconds); a timer beyond the browser's longest is not set.
EM_JS(void, survival_notification_set, (const char* id, const char* title, const char* text, double delayMs,
                                        double repeatMs), {
    const timers = Module.survivalReminderTimers || (Module.survivalReminderTimers = new Map());
    const key = UTF8ToString(id);
    const heading = UTF8ToString(title);
    const body = UTF8ToString(text);
    clearTimeout(timers.get(key));
    const show = (wait) => {
        if (wait > 2147483647) return;
        timers.set(key, setTimeout(() => {
            try { new Notification(heading, { body: body, tag: key }); } catch (e) {}
            if (repeatMs > 0) show(repeatMs); else timers.delete(key);
        }, Math.max(0, wait)));
    };
    show(delayMs);
});

// A null id arrives in JavaScript as 0 and takes the branch that clears every timer; a pointer to
// a string, even an empty one, is not 0 and clears just that key. Before the first timer is set
// there is no Map, hence the early return.
EM_JS(void, survival_notification_clear, (const char* id), {
    const timers = Module.survivalReminderTimers;
    if (!timers) return;
    if (id) {
        const key = UTF8ToString(id);
        clearTimeout(timers.get(key));
        timers.delete(key);
    } else {
        for (const timer of timers.values()) clearTimeout(timer);
        timers.clear();
    }
});

} // namespace

// The dialogs are declared before the store, so they are destroyed after it.
BrowserReminders::BrowserReminders(std::shared_ptr<engine::AlertDialogs> dialogs,
                                   std::unique_ptr<engine::StoredReminders> local)
    : dialogs_(std::move(dialogs)), local_(std::move(local)) {}

void BrowserReminders::RequestPermission(engine::Ref<engine::Object> requester,
                                         std::function<void(engine::NotificationPermission)> whenAnswered) {
    local_->RequestPermission(std::move(requester),
                              [whenAnswered = std::move(whenAnswered)](engine::NotificationPermission answer) {
                                  if (answer == engine::NotificationPermission::Authorized) {
                                      engine::Log::Info("Reminders: the player said yes; asking the browser too");
                                      // This returns at once and the browser's answer comes later,
                                      // so whenAnswered below receives the player's answer to the
                                      // game's own question, not the browser's.
                                      survival_notifications_ask();
                                  }
                                  if (whenAnswered) whenAnswered(answer);
                              });
}

engine::Status BrowserReminders::Schedule(const engine::Reminder& reminder) {
    // A reminder the store turns down returns here, before a timer could show it.
    if (engine::Status kept = local_->Schedule(reminder); !kept) return kept;
    if (survival_notifications_granted()) {
        // Seconds become milliseconds: 90 seconds ahead gives 90000. A time already past gives a
        // negative delay, which the timer raises to 0. A double is used because 30 days,
        // 2592000000 ms, is more than a 32-bit int holds.
        const double delayMs = static_cast<double>(reminder.FireAt - local_->Now()) * 1000.0;
        // The strings are copied into JavaScript during the call, so the timer keeps no pointer
        // into the reminder. A RepeatEvery of 0 makes it fire once.
        survival_notification_set(reminder.Id.c_str(), reminder.Title.c_str(), reminder.Text.c_str(), delayMs,
                                  static_cast<double>(reminder.RepeatEvery) * 1000.0);
        engine::Log::Info(fmt::format(
            "Reminders: '{}' kept in the local reminder file and shown by the browser's notifications while the page is open",
            reminder.Id));
    } else {
        engine::Log::Info(fmt::format(
            "Reminders: '{}' kept in the local reminder file (the browser's notifications are not granted)",
            reminder.Id));
    }
    return engine::Ok();
}

void BrowserReminders::Cancel(std::string_view id) {
    local_->Cancel(id);
    // A string_view need not end in a null byte, which the JavaScript side reads up to, so the id
    // is copied first.
    const std::string key(id);
    survival_notification_clear(key.c_str());
}

void BrowserReminders::CancelAll() {
    local_->CancelAll();
    survival_notification_clear(nullptr);
}

} // namespace web
