#pragma once
// The reminder that brings the player back: at every start of the game the
// reminders scheduled before are cancelled, permission is asked for when the
// player has not answered yet, and, once permission is given, one repeating
// reminder is scheduled with the product name as title and one of the
// messages as text, every TimeValue hours from now. A refusal schedules
// nothing; a permission granted later schedules it (the same reminder,
// replaced). Kept across scene loads; a later copy destroys itself.
//
// The question is put once the scene named AskInScene is on screen (the
// shipped game: the main menu, so it never lands on the splash's logo, and
// after the consent dialogue, which the dialogue queue puts first); with
// AskInScene empty it is put at start.

#include "kit/PersistentService.h"

#include "engine/services/Reminders.h"

#include <string>
#include <vector>

namespace Tamberworks::Playframe {

class PFK_NotificationManager : public PersistentService<PFK_NotificationManager> {
public:
    static constexpr const char* TypeName = "PFK_NotificationManager";
    static constexpr const char* ReminderId = "notification-default";

    double TimeValue = 24.0; // hours between reminders
    std::string Title;
    std::vector<std::string> Messages;
    std::string AskInScene; // the scene in which permission is asked; empty: at start

    template <class V> void Fields(V& v) {
        v("TimeValue", TimeValue);
        v("Title", Title);
        v("Messages", Messages);
        v("AskInScene", AskInScene);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;

    void InitNotificationManager();
    void RequestNotificationPermission();
    void CreateAndScheduleNotification(double interval);
    void OnPermissionStatusChange(engine::NotificationPermission newStatus);
    void UpdateTitleValue();

    void OnTeardown() override;

private:
    void AskWhenDue();

    engine::EventToken sceneWatch_ = 0; // waiting for AskInScene; 0: not waiting
};

} // namespace Tamberworks::Playframe
