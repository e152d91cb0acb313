/*
 * Runs one queue of dialogues over two lists: line_ holds a place for each dialogue, and alerts_
 * holds the content of the alerts among them, in the same relative order. Raising a dialogue adds
 * its place and, outside an answer, lets OpenNext start the front one. Answering removes the front
 * alert from both lists, runs the button's action, and then opens what is now first. While an
 * action runs, nothing opens; what it raises is inserted at insertAt_ instead of at the end. Code
 * that changes one list must keep the other in step.
 */
#include "engine/services/AlertDialogs.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

namespace engine {
namespace {

std::string Labels(const std::vector<AlertButton>& buttons) {
    std::string text;
    for (const AlertButton& button : buttons)
        text += fmt::format("[{}]", button.Label);
    return text;
}

} // namespace

int AlertDialogs::Show(Alert alert) {
    // A modal with nothing to press would hold the screen for good.
    if (alert.Buttons.empty()) alert.Buttons.push_back({"Ok", nullptr, true});
    OpenAlert entry;
    entry.Id = nextId_++;
    // Remembered now, because later an empty Requester alone could not tell an alert raised
    // without one from an alert whose requester is gone.
    entry.HasRequester = static_cast<bool>(alert.Requester);
    entry.Content = std::move(alert);
    const int id = entry.Id;
    // Kept in the queue's order: the alerts before the new place come first.
    const size_t at = answering_ > 0 ? std::min(insertAt_, line_.size()) : line_.size();
    // With a panel, alert A and alert B in line and the new place at 2, one alert comes before it,
    // so the content goes between A and B.
    const auto before = std::count_if(line_.begin(), line_.begin() + static_cast<std::ptrdiff_t>(at),
                                      [](const Place& p) { return p.IsAlert; });
    alerts_.insert(alerts_.begin() + before, std::move(entry));
    // Comes after the insertion into alerts_, because this may open the alert at once and OpenNext
    // then reads alerts_.front().
    Enqueue({id, true, false, {}, {}});
    if (const OpenAlert* open = FindAlert(id); open && !(line_.front().Id == id && line_.front().OnScreen))
        Log::Info(fmt::format("Alert \"{}\" waits its turn", open->Content.Title));
    return id;
}

const OpenAlert* AlertDialogs::Top() const {
    if (line_.empty() || !line_.front().OnScreen || !line_.front().IsAlert) return nullptr;
    return &alerts_.front();
}

int AlertDialogs::WaitTurn(std::string name, std::function<void()> whenItsTurn) {
    const int id = nextId_++;
    Enqueue({id, false, false, std::move(name), std::move(whenItsTurn)});
    return id;
}

// Looks only at dialogues that are not alerts. An unknown id, an alert's id or a second call for
// the same id does nothing.
void AlertDialogs::EndTurn(int id) {
    const auto it =
        std::find_if(line_.begin(), line_.end(), [id](const Place& p) { return !p.IsAlert && p.Id == id; });
    if (it == line_.end()) return;
    const bool wasOnScreen = it == line_.begin() && it->OnScreen;
    const auto index = static_cast<size_t>(it - line_.begin());
    if (wasOnScreen) Log::Info(fmt::format("Dialogue \"{}\" closed", it->Name));
    line_.erase(it);
    // Keeps the insertion point between the same neighbours. If an action raised two dialogues
    // (insertAt_ 2) and ends the first, the point moves to 1, still behind the second.
    if (index < insertAt_) --insertAt_;
    if (wasOnScreen && answering_ == 0) OpenNext();
}

void AlertDialogs::Enqueue(Place place) {
    if (answering_ > 0) {
        const size_t at = std::min(insertAt_, line_.size());
        line_.insert(line_.begin() + static_cast<std::ptrdiff_t>(at), std::move(place));
        // Moves past the new place, so several dialogues raised by one action keep the order they
        // were raised in.
        insertAt_ = at + 1;
        return; // the answer opens what comes next once its action is done
    }
    line_.push_back(std::move(place));
    OpenNext();
}

void AlertDialogs::OpenNext() {
    // A dialogue's turn may end as soon as it starts (it had nothing to show):
    // the loop then opens the next one rather than calling itself.
    if (opening_) return;
    opening_ = true;
    while (!line_.empty() && !line_.front().OnScreen) {
        Place& next = line_.front();
        // Set before the turn starts, so that an EndTurn called from within it sees a dialogue on
        // screen.
        next.OnScreen = true;
        if (next.IsAlert) {
            const OpenAlert& alert = alerts_.front();
            Log::Info(fmt::format("Alert \"{}\": {} {}", alert.Content.Title, alert.Content.Message,
                                  Labels(alert.Content.Buttons)));
            Present(alert);
            break;
        }
        Log::Info(fmt::format("Dialogue \"{}\" opens", next.Name));
        // A copy, since the call may end its own turn and so destroy the stored function while it
        // is running.
        const std::function<void()> start = next.WhenItsTurn;
        if (start) {
            try {
                start();
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Dialogue \"{}\" could not open: {}", next.Name, e.what()));
            }
        }
    }
    opening_ = false;
}

OpenAlert* AlertDialogs::FindAlert(int id) {
    const auto it = std::find_if(alerts_.begin(), alerts_.end(), [id](const OpenAlert& a) { return a.Id == id; });
    return it == alerts_.end() ? nullptr : &*it;
}

std::string AlertDialogs::WhyNoAlert() const {
    if (!line_.empty() && line_.front().OnScreen && !line_.front().IsAlert)
        return fmt::format("no alert is on screen: the dialogue \"{}\" is", line_.front().Name);
    return "no alert is open";
}

std::string AlertDialogs::AnswerTop(size_t button) {
    const OpenAlert* top = Top();
    if (!top) return WhyNoAlert();
    const auto& buttons = top->Content.Buttons;
    if (button >= buttons.size())
        return fmt::format("the alert \"{}\" has {} button(s), {}; there is no button {}", top->Content.Title,
                           buttons.size(), Labels(buttons), button);
    return Choose(button);
}

std::string AlertDialogs::AnswerTop(std::string_view label) {
    const OpenAlert* top = Top();
    if (!top) return WhyNoAlert();
    const auto& buttons = top->Content.Buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Labels must match exactly, and the first of several equal ones is chosen.
        if (buttons[i].Label == label) return Choose(i);
    }
    return fmt::format("the alert \"{}\" has no button \"{}\", only {}", top->Content.Title, label,
                       Labels(buttons));
}

// The caller has checked that an alert is on screen and that the index is valid; that alert is the
// front of both lists. The empty result means the alert was answered, even if its action threw.
std::string AlertDialogs::Choose(size_t button) {
    // Closed before the action runs: the action may raise what comes next.
    OpenAlert alert = std::move(alerts_.front());
    alerts_.erase(alerts_.begin());
    line_.erase(line_.begin());
    Withdraw(alert.Id);
    AlertButton& chosen = alert.Content.Buttons[button];
    Log::Info(fmt::format("Alert \"{}\" answered: {}", alert.Content.Title, chosen.Label));
    if (chosen.WhenChosen && (!alert.HasRequester || alert.Content.Requester)) {
        ++answering_;
        // The answered alert has left the line, so 0 is the place before all that wait. With B
        // waiting, an action that raises C and then D gives C, D, B.
        insertAt_ = 0;
        try {
            chosen.WhenChosen();
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Alert \"{}\": the action of \"{}\" threw: {}", alert.Content.Title,
                                   chosen.Label, e.what()));
        }
        // Reached after a throw as well; otherwise the count would stay above zero and no further
        // dialogue would open.
        --answering_;
    }
    if (answering_ == 0) OpenNext();
    return {};
}

} // namespace engine
