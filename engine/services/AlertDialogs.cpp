/*
 * Keeps open alerts as a stack and answers the newest. Show logs an alert, pushes it and hands it
 * to Present; both AnswerTop forms find a button and pass its index to Choose, which closes the
 * alert, calls Withdraw and then runs the action.
 */
#include "engine/services/AlertDialogs.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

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
    // Remembered now because Requester reads as empty once its object is gone; without the flag,
    // Choose could not tell that from an alert that never had one.
    entry.HasRequester = static_cast<bool>(alert.Requester);
    entry.Content = std::move(alert);
    Log::Info(fmt::format("Alert \"{}\": {} {}", entry.Content.Title, entry.Content.Message,
                          Labels(entry.Content.Buttons)));
    open_.push_back(std::move(entry));
    Present(open_.back());
    return open_.back().Id;
}

std::string AlertDialogs::AnswerTop(size_t button) {
    if (open_.empty()) return "no alert is open";
    const auto& buttons = open_.back().Content.Buttons;
    // Choose indexes the buttons unchecked, so the range is tested here; with 2 buttons, 0 and 1
    // pass.
    if (button >= buttons.size())
        return fmt::format("the alert \"{}\" has {} button(s), {}; there is no button {}",
                           open_.back().Content.Title, buttons.size(), Labels(buttons), button);
    return Choose(button);
}

std::string AlertDialogs::AnswerTop(std::string_view label) {
    if (open_.empty()) return "no alert is open";
    const auto& buttons = open_.back().Content.Buttons;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // When labels repeat, the first match is chosen.
        if (buttons[i].Label == label) return Choose(i);
    }
    return fmt::format("the alert \"{}\" has no button \"{}\", only {}", open_.back().Content.Title, label,
                       Labels(buttons));
}

std::string AlertDialogs::Choose(size_t button) {
    // Closed before the action runs: the action may open the next alert.
    OpenAlert alert = std::move(open_.back());
    open_.pop_back();
    Withdraw(alert.Id);
    AlertButton& chosen = alert.Content.Buttons[button];
    Log::Info(fmt::format("Alert \"{}\" answered: {}", alert.Content.Title, chosen.Label));
    // The alert is closed and counts as answered even when no action runs.
    if (!chosen.WhenChosen || (alert.HasRequester && !alert.Content.Requester)) return {};
    // An exception from the action is logged and goes no further, so the caller still gets the
    // empty string that means answered.
    try {
        chosen.WhenChosen();
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Alert \"{}\": the action of \"{}\" threw: {}", alert.Content.Title,
                               chosen.Label, e.what()));
    }
    return {};
}

} // namespace engine
