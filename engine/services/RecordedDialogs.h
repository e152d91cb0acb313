#pragma once
// The headless alert dialogs: nothing is drawn; every alert shown is kept in
// a history (title, message, button labels) for tests to read, and open ones
// wait for AnswerTop.

#include "engine/services/AlertDialogs.h"

#include <string>
#include <vector>

namespace engine {

struct ShownAlert {
    std::string Title;
    std::string Message;
    std::vector<std::string> Buttons;
};

class RecordedDialogs final : public AlertDialogs {
public:
    const std::vector<ShownAlert>& Shown() const { return shown_; }

protected:
    void Present(const OpenAlert& alert) override {
        ShownAlert record{alert.Content.Title, alert.Content.Message, {}};
        for (const AlertButton& button : alert.Content.Buttons)
            record.Buttons.push_back(button.Label);
        shown_.push_back(std::move(record));
    }
    void Withdraw(int /*id*/) override {}

private:
    std::vector<ShownAlert> shown_;
};

} // namespace engine
