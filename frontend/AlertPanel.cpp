/*
 * Keeps one reusable panel in step with the top alert of the dialogs service. OnAfterFrame
 * compares the top alert's id with the one last drawn and refills the panel only when they differ.
 * A tapped button answers the service and leaves the panel alone; a later OnAfterFrame sees the
 * new top alert, or none, and redraws or hides.
 */
#include "frontend/AlertPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <sstream>

namespace Tamberworks::Playframe {

void AlertPanel::OnServiceCreate() {
    if (auto* panel = Panel.Get()) panel->SetSwitchedOn(false);
}

void AlertPanel::OnAfterFrame(double /*dt*/) {
    const engine::OpenAlert* top = GetWorld().GetServices().Dialogs().Top();
    if (!top) {
        // Zero means that no alert is shown, which keeps the panel from being switched off again
        // and again. Alert ids must therefore not be 0, or such an alert would not be drawn.
        if (shownId_ != 0)
            if (auto* panel = Panel.Get()) panel->SetSwitchedOn(false);
        shownId_ = 0;
        return;
    }
    if (top->Id != shownId_) ShowTop();
}

// Needs an open alert: the result of Top() is dereferenced without a check, so call it only after
// finding one.
void AlertPanel::ShowTop() {
    auto& dialogs = GetWorld().GetServices().Dialogs();
    const engine::OpenAlert& top = *dialogs.Top();
    shownId_ = top.Id;
    if (auto* title = Title.Get()) title->Value = top.Content.Title;
    if (auto* message = Message.Get()) message->Value = WrapText(top.Content.Message, LineLength);
    const auto& choices = top.Content.Buttons;
    if (choices.size() > Buttons.size())
        engine::Log::Warning("AlertPanel: alert \"" + top.Content.Title + "\" has " +
                             std::to_string(choices.size()) + " buttons, the panel shows " +
                             std::to_string(Buttons.size()));
    engine::World* world = &GetWorld();
    const size_t used = std::min(choices.size(), Buttons.size());
    for (size_t i = 0; i < Buttons.size(); ++i) {
        engine::Button* slot = Buttons[i].Get();
        if (!slot) continue;
        slot->Owner().SetSwitchedOn(i < used);
        // Done for unused slots too, so no slot keeps an answer to an earlier alert and listeners
        // do not pile up.
        slot->OnClick.RemoveAllListeners();
        if (i >= used) continue;
        if (auto* rect = slot->Owner().Get<engine::UiRect>()) {
            // Centres the row on the anchor point. With slots 100 wide and a gap of 10 the step is
            // 110: three buttons sit at -110, 0 and 110, two at -55 and 55. `used` is at least 1
            // here, so used - 1 cannot wrap around.
            const float step = rect->SizeOverAnchors.x + ButtonGap;
            rect->PivotOffset.x = (static_cast<float>(i) - static_cast<float>(used - 1) / 2.0f) * step;
        }
        if (auto* label = slot->GetTransform().FindChild("Label"))
            if (auto* text = label->Owner().Get<engine::TextLabel>()) text->Value = choices[i].Label;
        // Answers the alert it was drawn for only: a stale tap after another
        // alert took its place does nothing.
        const int id = top.Id;
        // Captures copies of the id and index, not `top`, because the listener runs long after
        // this reference has gone out of scope.
        slot->OnClick.AddListener([world, id, i] {
            auto& alerts = world->GetServices().Dialogs();
            if (const engine::OpenAlert* shown = alerts.Top(); shown && shown->Id == id) alerts.AnswerTop(i);
        });
    }
    if (auto* panel = Panel.Get()) panel->SetSwitchedOn(true);
}

// Fills each line with as many words as fit. With length 10, "hello big world" puts "hello big"
// (9) on one line and breaks before "world", which would make 15. Lengths are counted in bytes, so
// a multi-byte UTF-8 letter counts more than once. Runs of spaces shrink to one, while line breaks
// inside the text are kept.
std::string AlertPanel::WrapText(const std::string& text, int length) {
    if (length <= 0) return text;
    std::string out;
    std::istringstream lines(text);
    std::string line;
    bool firstLine = true;
    while (std::getline(lines, line)) {
        if (!firstLine) out += '\n';
        firstLine = false;
        std::istringstream words(line);
        std::string word;
        size_t column = 0;
        while (words >> word) {
            // The column > 0 test lets a word longer than the limit stand whole on its own line
            // without an empty line before it.
            if (column > 0 && column + 1 + word.size() > static_cast<size_t>(length)) {
                out += '\n';
                column = 0;
            } else if (column > 0) {
                out += ' ';
                ++column;
            }
            out += word;
            column += word.size();
        }
    }
    return out;
}

} // namespace Tamberworks::Playframe
