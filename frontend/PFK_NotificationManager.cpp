/*
 * Takes the player's permission through to a scheduled reminder. OnStart leads to a branch on the
 * permission: a player who has allowed reminders gets one straight away, an undecided one is asked
 * now or when the wanted scene becomes active, and the answer comes back through a callback. The
 * allowing paths end in CreateAndScheduleNotification, which takes seconds, while TimeValue holds
 * hours. sceneWatch_ is the state kept between calls: it holds the subscription while the question
 * waits for its scene.
 */
#include "frontend/PFK_NotificationManager.h"

#include "kit/SharedUtils.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <cmath>

namespace Tamberworks::Playframe {
namespace {

using engine::NotificationPermission;
using Shared::SharedUtils;

// Far below the int64_t maximum of about 9.2e18, so both the rounding and the addition to Now()
// stay in range.
constexpr double LongestInterval = 1e10; // seconds, about 300 years

} // namespace

void PFK_NotificationManager::Methods(engine::MethodTable& m) {
    m.Add("InitNotificationManager", &PFK_NotificationManager::InitNotificationManager);
    m.Add("RequestNotificationPermission", &PFK_NotificationManager::RequestNotificationPermission);
    m.Add("UpdateTitleValue", &PFK_NotificationManager::UpdateTitleValue);
}

void PFK_NotificationManager::OnStart() {
    // InitNotificationManager begins with CancelAll, so a copy that ran it would wipe the reminder
    // the first instance had scheduled.
    if (Instance() != this) return; // a later copy, already on its way out
    InitNotificationManager();
}

void PFK_NotificationManager::InitNotificationManager() {
    engine::Reminders& reminders = GetWorld().GetServices().Notifications();
    // Cancelling before the branch means a refusal leaves nothing pending from an earlier run. It
    // also restarts the count: with TimeValue 24, a start at 18:00 makes the reminder due at 18:00
    // the next day.
    reminders.CancelAll();
    // Nothing is scheduled before the player has answered, nor after a refusal:
    // the answer schedules the reminder when it allows one.
    switch (reminders.Permission()) {
    case NotificationPermission::NotDetermined: AskWhenDue(); break;
    case NotificationPermission::Denied: break;
    case NotificationPermission::Authorized:
    case NotificationPermission::Provisional: CreateAndScheduleNotification(TimeValue * 3600.0); break;
    }
}

void PFK_NotificationManager::AskWhenDue() {
    engine::SceneLoader& scenes = GetWorld().Scenes();
    if (AskInScene.empty() || scenes.ActiveScene().Name == AskInScene) {
        RequestNotificationPermission();
        return;
    }
    // InitNotificationManager can run again while the question is waiting. A second subscription
    // would overwrite the only token, and the first could then no longer be removed.
    if (sceneWatch_ != 0) return;
    sceneWatch_ = scenes.ActiveSceneChanged.Subscribe(
        Owner(), [this](const engine::Scene& /*left*/, const engine::Scene& entered) {
            if (entered.Name != AskInScene) return;
            // The question is put once, so the watch ends at the first match; the zeroed token
            // tells OnTeardown and a later AskWhenDue that nothing is subscribed.
            GetWorld().Scenes().ActiveSceneChanged.Unsubscribe(sceneWatch_);
            sceneWatch_ = 0;
            // Answered meanwhile (the platform's settings): nothing to ask.
            if (GetWorld().GetServices().Notifications().Permission() == NotificationPermission::NotDetermined)
                RequestNotificationPermission();
        });
}

void PFK_NotificationManager::OnTeardown() {
    // The handler captures a plain this, so the subscription must not outlast the component.
    if (sceneWatch_ != 0) GetWorld().Scenes().ActiveSceneChanged.Unsubscribe(sceneWatch_);
    sceneWatch_ = 0;
}

void PFK_NotificationManager::RequestNotificationPermission() {
    // The player may take any length of time to answer, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<PFK_NotificationManager> self = this;
    GetWorld().GetServices().Notifications().RequestPermission(this, [self](NotificationPermission status) {
        SharedUtils::ShowMessage_PFK("Request for access finished.");
        SharedUtils::ShowMessage_PFK("Notification access status: " + engine::EnumName(status));
        if (self && status == NotificationPermission::Authorized)
            self->CreateAndScheduleNotification(self->TimeValue * 3600.0);
    });
}

void PFK_NotificationManager::OnPermissionStatusChange(NotificationPermission newStatus) {
    if (newStatus == NotificationPermission::Authorized) CreateAndScheduleNotification(TimeValue * 3600.0);
}

// The interval serves as both the first delay and the repeat period: 24 hours arrive as 86400,
// giving Now() + 86400 and then every 86400 seconds. Failures are reported as messages and not
// returned, so callers cannot tell whether a reminder was set.
void PFK_NotificationManager::CreateAndScheduleNotification(double interval) {
    if (Messages.empty()) {
        engine::Log::Error(
            "PFK_NotificationManager: there are no reminder messages; no reminder is scheduled");
        return;
    }
    // The engine's seeded numbers rather than the clock's, so a run repeats exactly.
    const int pick = GetWorld().GetRandom().Between(0, static_cast<int>(Messages.size()));
    engine::Reminders& reminders = GetWorld().GetServices().Notifications();
    engine::Reminder reminder;
    reminder.Id = ReminderId;
    reminder.Title = GetWorld().GetServices().App().ProductName;
    reminder.Text = Messages[static_cast<size_t>(pick)];
    // Beyond a few centuries the sum below could overflow; such an interval is refused like any other bad
    // one.
    std::string error;
    // NaN and infinity are turned away before llround, whose result for them is unspecified. Zero
    // and negative intervals pass this test, and the status from Schedule decides about them.
    if (std::isfinite(interval) && std::fabs(interval) < LongestInterval) {
        const auto seconds = static_cast<int64_t>(std::llround(interval));
        reminder.FireAt = reminders.Now() + seconds;
        reminder.RepeatEvery = seconds;
        if (const engine::Status scheduled = reminders.Schedule(reminder); !scheduled)
            error = scheduled.Reason();
    } else {
        error = "the interval is not a number of seconds a reminder can wait";
    }
    if (error.empty()) {
        SharedUtils::ShowMessage_PFK("Request to schedule notification finished successfully.");
    } else {
        SharedUtils::ShowMessage_PFK("Request to schedule notification failed with error. Error: " + error);
    }
}

void PFK_NotificationManager::UpdateTitleValue() {
    Title = GetWorld().GetServices().App().ProductName;
}

} // namespace Tamberworks::Playframe
