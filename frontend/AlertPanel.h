#pragma once
// Draws the open alert dialogs (the platform's native alerts: the store's
// confirmation, "Purchase Failed", "Share Successfull", the reminders'
// permission question) as an in-game modal panel, so a player in the window
// can read and answer them. It shows the alert on screen (the dialogs queue
// the rest): its title, its message and
// one button per choice, in the alert's order; a tap on a button answers that
// alert exactly as the scenario step `dialog answer` does. With no alert open
// the panel is hidden. It reads the dialogs after every frame, so an alert
// raised during a frame is on screen in that frame's picture.
//
// A kept service (PersistentService): the splash scene places it from its
// resource; a later copy destroys itself.

#include "kit/PersistentService.h"

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Tamberworks::Playframe {

class AlertPanel : public PersistentService<AlertPanel> {
public:
    static constexpr const char* TypeName = "AlertPanel";

    engine::Ref<engine::SceneObject> Panel; // the dimmed screen and the window; hidden with no alert
    engine::Ref<engine::TextLabel> Title;
    engine::Ref<engine::TextLabel> Message;
    std::vector<engine::Ref<engine::Button>> Buttons; // slots, each with a "Label" child
    float ButtonGap = 24.0f; // reference units between the buttons in use, which are centred in a row
    int LineLength = 0; // the message is broken at spaces to lines of at most this many characters (0: never)

    template <class V> void Fields(V& v) {
        v("Panel", Panel);
        v("Title", Title);
        v("Message", Message);
        v("Buttons", Buttons);
        v("ButtonGap", ButtonGap);
        v("LineLength", LineLength);
    }

    void OnServiceCreate() override;
    void OnAfterFrame(double dt) override;

    // The id of the alert on screen; 0 when none is.
    int ShownAlert() const { return shownId_; }

    // Breaks text at spaces into lines of at most length characters (a longer
    // word keeps its own line); existing line breaks are kept.
    static std::string WrapText(const std::string& text, int length);

private:
    void ShowTop();
    int shownId_ = 0;
};

} // namespace Tamberworks::Playframe
