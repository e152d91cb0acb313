/*
 * Works sliders and drop-downs by pushing pointer events into the world's input, as a player's
 * finger would, instead of setting their values. Each gesture is a small state machine: a call to
 * Next does one stage and returns Continues, Done or Refused with a reason. Pausing between stages
 * lets the control react to one event before the next depends on it. Before pressing, a gesture
 * checks that the control exists, accepts the request, is interactable and can be reached at the
 * chosen point.
 */
#include "engine/scenario/private/ControlGestures.h"

#include "engine/core/World.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTapReach.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::scenario {

namespace {

using Outcome = GestureStage::Outcome;

GestureStage Refuse(std::string why) {
    return {Outcome::Refused, std::move(why)};
}

void Push(World& world, InputEvent::Kind kind, glm::vec2 point) {
    world.GetInput().Push(InputEvent::At(kind, point));
}

void Tap(World& world, glm::vec2 point) {
    Push(world, InputEvent::Kind::PointerDown, point);
    Push(world, InputEvent::Kind::PointerUp, point);
}

// The control's own flag is not enough: the node found on screen must be interactable too, and an
// object with no node counts as not interactable.
bool IsInteractable(const World& world, const SceneObject& object, bool ownFlag) {
    UiNode node;
    return ownFlag && FindUiNode(world.GetScreen(), object, node) && node.Interactable;
}

class SliderDrag : public ControlGesture {
public:
    SliderDrag(std::string path, float value) : path_(std::move(path)), value_(value) {}

    GestureStage Next(World& world) override {
        // The stage advances even when Press refuses, so the caller has to stop at Refused; from_
        // and to_ are set only by a Press that succeeds.
        switch (stage_++) {
        case 0:
            return Press(world);
        case 1:
            Push(world, InputEvent::Kind::PointerMove, to_);
            return {Outcome::Continues, {}};
        default:
            Push(world, InputEvent::Kind::PointerUp, to_);
            return {Outcome::Done, {}};
        }
    }

private:
    // Runs all its checks before the first event is pushed, so a refused drag leaves the input
    // untouched.
    GestureStage Press(World& world) {
        SceneObject* object = world.Find(path_);
        if (!object) return Refuse("no object at this path");
        const Slider* slider = object->Get<Slider>();
        if (!slider) return Refuse("refused: it has no slider");
        if (value_ < slider->Low() || value_ > slider->High())
            return Refuse(fmt::format("refused: {} is outside the slider's range {} to {}", value_,
                                      slider->Low(), slider->High()));
        // A fraction is refused instead of rounded: 2.5 rounds to 3, which differs from 2.5.
        if (slider->WholeNumbers() && std::round(value_) != value_)
            return Refuse(fmt::format("refused: the slider takes whole numbers only, not {}", value_));
        if (!object->IsActive()) return Refuse("refused: it is inactive");
        if (!slider->IsLive() || !IsInteractable(world, *object, slider->Interactable))
            return Refuse("refused: it is not interactable");
        UiNode track;
        if (!FindUiNode(world.GetScreen(), slider->Track(), track))
            return Refuse("refused: it is not under an active canvas");
        // The handle's centre, or, without a handle, the current value's place on the track.
        from_ = {track.Rect.Min.x + track.Rect.Size().x * slider->FractionOf(slider->Value()),
                 track.Rect.Centre().y};
        UiNode handle;
        if (const UiRect* rect = slider->Handle.Get();
            rect && FindUiNode(world.GetScreen(), rect->Owner(), handle))
            from_ = handle.Rect.Centre();
        // An empty string means a tap at from_ would reach the slider; otherwise the text is the
        // reason it would not.
        if (const std::string why = WhyTapMisses(world, world.GetScreen(), *object, from_); !why.empty())
            return Refuse("refused: " + why);
        // Moves by the difference between the two fractions, not to an absolute place on the
        // track, so a handle whose centre is off the value's exact spot keeps that offset. Going
        // from 0.25 to 0.75 on a track 200 wide shifts x by 100.
        to_ = {from_.x +
                   track.Rect.Size().x * (slider->FractionOf(value_) - slider->FractionOf(slider->Value())),
               from_.y};
        Push(world, InputEvent::Kind::PointerDown, from_);
        return {Outcome::Continues, {}};
    }

    std::string path_;
    float value_;
    int stage_ = 0;
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
};

// Picks an option in up to two calls: one tap opens the list, and the next call taps the row.
class OptionPick : public ControlGesture {
public:
    OptionPick(std::string path, int index) : path_(std::move(path)), index_(index) {}

    GestureStage Next(World& world) override {
        if (opened_) return TapOption(world);
        SceneObject* object = world.Find(path_);
        if (!object) return Refuse("no object at this path");
        const DropDown* control = object->Get<DropDown>();
        if (!control) return Refuse("refused: it has no drop-down");
        const int count = static_cast<int>(control->Options().size());
        if (count == 0) return Refuse("refused: the drop-down has no options");
        // With three options, index 3 is refused and the message gives 0 to 2.
        if (index_ >= count)
            return Refuse(fmt::format("refused: the drop-down has options 0 to {}", count - 1));
        opened_ = true;
        // A list that is already open needs no opening tap, so the row is tapped within this same
        // call.
        if (control->IsOpen()) return TapOption(world);
        if (!object->IsActive()) return Refuse("refused: it is inactive");
        if (!control->IsLive() || !IsInteractable(world, *object, control->Interactable))
            return Refuse("refused: it is not interactable");
        UiNode node;
        if (!FindUiNode(world.GetScreen(), *object, node))
            return Refuse("refused: it is not under an active canvas");
        if (const std::string why = WhyTapMisses(world, world.GetScreen(), *object, node.Rect.Centre());
            !why.empty())
            return Refuse("refused: " + why);
        Tap(world, node.Rect.Centre());
        return {Outcome::Continues, {}};
    }

private:
    GestureStage TapOption(World& world) {
        // Looked up afresh by path, since the world may have changed since the opening tap; a
        // vanished object ends in the same refusal as a list that stayed closed.
        SceneObject* object = world.Find(path_);
        const DropDown* control = object ? object->Get<DropDown>() : nullptr;
        if (!control || !control->IsOpen()) return Refuse("the drop-down did not open");
        SceneObject* row = control->Row(index_);
        UiNode node;
        if (!row || !FindUiNode(world.GetScreen(), *row, node))
            return Refuse(fmt::format("the open list shows no option {}", index_));
        // The row gets its own reach check, because the one made on the closed control says
        // nothing about where the row lies.
        if (const std::string why = WhyTapMisses(world, world.GetScreen(), *row, node.Rect.Centre());
            !why.empty())
            return Refuse(fmt::format("refused: option {}: {}", index_, why));
        Tap(world, node.Rect.Centre());
        return {Outcome::Done, {}};
    }

    std::string path_;
    int index_;
    bool opened_ = false;
};

} // namespace

// Every kind other than Select becomes a slider drag, so callers must pass only steps meant for
// these two controls. The path is copied into the gesture, which therefore does not depend on the
// step staying alive.
std::unique_ptr<ControlGesture> MakeControlGesture(const Step& step) {
    if (step.Kind == StepKind::Select) return std::make_unique<OptionPick>(step.Target, step.Index);
    return std::make_unique<SliderDrag>(step.Target, static_cast<float>(step.Amount));
}

} // namespace engine::scenario
