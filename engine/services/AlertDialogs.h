#pragma once
// Modal alert dialogs: a title, a message and buttons, each with what it does
// when chosen. One dialogue is on screen at a time: alerts, and dialogues of
// their own (a panel such as the consent dialogue, which waits its turn with
// WaitTurn), queue in the order they were raised, and the next one opens when
// the one on screen is answered or closed. What an answer's action raises
// comes next, before the others that were already waiting, since it follows
// from what the player just chose. This class keeps the queue and answers the
// alert on screen; an implementation shows alerts (RecordedDialogs keeps a
// history for tests; the window draws them as in-game panels). Tests and the
// scenario step `dialog answer` answer through AnswerTop.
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

    // Queues the alert: on screen at once when no dialogue is, else once the
    // ones before it are answered. Returns its id.
    int Show(Alert alert);
    // The alerts on screen or waiting, in the order they will be shown; when
    // Top() is set it is the first.
    const std::vector<OpenAlert>& Open() const { return alerts_; }
    // The alert on screen; null when none is (or another dialogue holds the screen).
    const OpenAlert* Top() const;
    // Whether any dialogue, alert or other, is on screen.
    bool IsAnyOnScreen() const { return !line_.empty() && line_.front().OnScreen; }

    // A dialogue drawn by its own panel takes its place in the same queue:
    // whenItsTurn runs once, when nothing is before it (at once when the queue
    // is empty); it holds the screen until EndTurn. EndTurn also takes a
    // dialogue that has not had its turn out of the queue. `name` is for the log.
    int WaitTurn(std::string name, std::function<void()> whenItsTurn);
    void EndTurn(int id);

    // Chooses a button of the alert on screen by its index or its label: the
    // alert closes, then the button's action runs, then the next dialogue
    // opens. Returns an empty string, or why nothing was answered (no alert
    // on screen, no such button).
    std::string AnswerTop(size_t button);
    std::string AnswerTop(std::string_view label);

protected:
    virtual void Present(const OpenAlert& alert) = 0;
    virtual void Withdraw(int id) = 0;

private:
    struct Place {
        int Id = 0;
        bool IsAlert = true;
        bool OnScreen = false;
        std::string Name;                 // a dialogue of its own
        std::function<void()> WhenItsTurn; // a dialogue of its own
    };

    std::string WhyNoAlert() const;
    std::string Choose(size_t button);
    void Enqueue(Place place);
    void OpenNext();
    OpenAlert* FindAlert(int id);

    std::vector<Place> line_; // the queue; the first is on screen when its OnScreen is set
    std::vector<OpenAlert> alerts_; // the queued alerts, in the queue's order
    int nextId_ = 1;
    int answering_ = 0;    // > 0 while an answer's action runs
    size_t insertAt_ = 0;  // where what that action raises joins the queue
    bool opening_ = false; // OpenNext is running (a turn's start may end it at once)
};

} // namespace engine
