#pragma once
// Modal alert dialogs: a title, a message and buttons, each with what it does
// when chosen. Alerts stack, the newest on top, and only the top one can be
// answered, as a player would. This class keeps the open alerts and answers
// them; an implementation shows them (RecordedDialogs keeps a history for
// tests; the window draws them as in-game panels). Tests and the scenario
// step `dialog answer` answer through AnswerTop.
//
// Each alert and each answer is logged, title and button, so a scripted
// session can check what the player was told.

#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AlertButton {
    std::string Label;
    std::function<void()> WhenChosen; // may be empty: the button only closes the alert
    bool IsCancel = false;            // the button that dismisses (drawn apart; the back key later)
};

struct Alert {
    std::string Title;
    std::string Message;
    std::vector<AlertButton> Buttons; // none: one cancel button "Ok" is added
    // When set, the buttons' actions run only while it still exists.
    Ref<Object> Requester;
};

struct OpenAlert {
    int Id = 0;
    Alert Content;
    bool HasRequester = false;
};

class AlertDialogs {
public:
    virtual ~AlertDialogs() = default;

    // Shows the alert on top of any open ones; returns its id.
    int Show(Alert alert);
    // The open alerts, oldest first; the last one is on top.
    const std::vector<OpenAlert>& Open() const { return open_; }

    // Chooses a button of the top alert by its index or its label: the alert
    // closes, then the button's action runs. Returns an empty string, or why
    // nothing was answered (no alert open, no such button).
    std::string AnswerTop(size_t button);
    std::string AnswerTop(std::string_view label);

protected:
    virtual void Present(const OpenAlert& alert) = 0;
    virtual void Withdraw(int id) = 0;

private:
    std::string Choose(size_t button);

    std::vector<OpenAlert> open_;
    int nextId_ = 1;
};

} // namespace engine
