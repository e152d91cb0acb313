/*
 * Moves panels by changing or tweening their PivotOffset. The MoveX and MoveY overloads work out
 * an end position and pass it to Slide, which plays one tween and attaches the follow-up action.
 * MoveeX builds a sequence of its own instead, and SetObjective chains two slides through
 * SetTextMoveBack. Callbacks that touch a panel later hold handles and test them, since the panel
 * can vanish during a slide.
 */
#include "survival/Glide_UIAnimator.h"

#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace Tamberworks::Survival {
namespace {

constexpr double BannerSlideSeconds = 0.25;
constexpr float BannerOut = 3000.0f; // beyond any screen edge in reference units

} // namespace

// Calling it twice restores the position; a panel at 0 does not move.
void Glide_UIAnimator::SetX(engine::UiRect& Panel) {
    Panel.PivotOffset.x = -Panel.PivotOffset.x;
}

void Glide_UIAnimator::SetY(engine::UiRect& Panel) {
    Panel.PivotOffset.y = -Panel.PivotOffset.y;
}

void Glide_UIAnimator::SetX(engine::UiRect& Panel, float Position) {
    Panel.PivotOffset.x = Position;
}

void Glide_UIAnimator::SetY(engine::UiRect& Panel, float Position) {
    Panel.PivotOffset.y = Position;
}

// The end is a fixed number by the time it arrives here, so later changes to the panel do not
// shift it. An empty action is not attached.
void Glide_UIAnimator::Slide(engine::UiRect& Panel, bool alongX, float to, double seconds, Action then) {
    engine::Tween move =
        alongX ? engine::PivotOffsetXTo(Panel, to, seconds) : engine::PivotOffsetYTo(Panel, to, seconds);
    engine::TweenHandle handle = GetWorld().GetTweens().Play(move);
    if (then) handle.OnComplete(std::move(then));
}

// The mirror is taken from the current position, so call it with the panel at rest: at x 400 it
// goes to -400, but asked in mid-slide at x 100 it goes to -100.
void Glide_UIAnimator::MoveX(engine::UiRect& Panel) {
    Slide(Panel, true, -Panel.PivotOffset.x, MoveDuration, {});
}

void Glide_UIAnimator::MoveY(engine::UiRect& Panel) {
    Slide(Panel, false, -Panel.PivotOffset.y, MoveDuration, {});
}

void Glide_UIAnimator::MoveY(engine::UiRect& Panel, bool TurnOff) {
    Action hide;
    if (TurnOff) {
        // The panel may be gone by the time the slide ends (its tween then ends
        // without completing), so the call holds a handle, not the panel.
        hide = [self = engine::Ref<Glide_UIAnimator>(this), panel = engine::Ref<engine::UiRect>(&Panel)] {
            if (self && panel) self->TurnOffPanel(*panel);
        };
    }
    Slide(Panel, false, -Panel.PivotOffset.y, MoveDuration, std::move(hide));
}

void Glide_UIAnimator::MoveX(engine::UiRect& Panel, float Duration) {
    Slide(Panel, true, -Panel.PivotOffset.x, Duration, {});
}

// Pass a float such as 0.5f: a plain 0.5 converts equally well to the bool overload, and the call
// does not compile.
void Glide_UIAnimator::MoveY(engine::UiRect& Panel, float Duration) {
    Slide(Panel, false, -Panel.PivotOffset.y, Duration, {});
}

void Glide_UIAnimator::MoveX(engine::UiRect& Panel, Action action) {
    Slide(Panel, true, -Panel.PivotOffset.x, MoveDuration, std::move(action));
}

void Glide_UIAnimator::MoveY(engine::UiRect& Panel, Action action) {
    Slide(Panel, false, -Panel.PivotOffset.y, MoveDuration, std::move(action));
}

void Glide_UIAnimator::MoveX(engine::UiRect& Panel, float Position, float Duration, Action action) {
    Slide(Panel, true, Position, Duration, std::move(action));
}

void Glide_UIAnimator::MoveY(engine::UiRect& Panel, float Position, float Duration, Action action) {
    Slide(Panel, false, Position, Duration, std::move(action));
}

// With a Delay of 2 the pass lasts 0.25 + 2 + 0.25 = 2.5 seconds, and the action runs at 0.25,
// before the hold begins.
void Glide_UIAnimator::MoveeX(engine::UiRect& Panel, float Position, float Delay, Action action) {
    engine::Sequence pass;
    pass.Append(engine::PivotOffsetXTo(Panel, Position, BannerSlideSeconds));
    if (action) pass.AppendCallback(std::move(action));
    pass.AppendInterval(Delay);
    pass.Append(engine::PivotOffsetXTo(Panel, BannerOut, BannerSlideSeconds));
    pass.AppendCallback([panel = engine::Ref<engine::UiRect>(&Panel)] {
        // Set without a tween, so the banner does not cross the screen on its way back to the
        // starting side.
        if (panel) panel->PivotOffset.x = -BannerOut;
    });
    GetWorld().GetTweens().Play(std::move(pass));
}

void Glide_UIAnimator::TurnOffPanel(engine::UiRect& Panel) {
    Panel.Owner().SetSwitchedOn(false);
}

// A banner at x 300 slides to -300, gets its new text there and returns to 300. If the animator,
// panel or label is gone by then, the second half is dropped.
void Glide_UIAnimator::SetObjective(engine::UiRect& Panel, engine::RichTextLabel& ObjectiveText,
                                    std::string Message) {
    auto moveBack = [self = engine::Ref<Glide_UIAnimator>(this), panel = engine::Ref<engine::UiRect>(&Panel),
                     text = engine::Ref<engine::RichTextLabel>(&ObjectiveText),
                     message = std::move(Message)] {
        if (self && panel && text) self->SetTextMoveBack(*panel, *text, message);
    };
    Slide(Panel, true, -Panel.PivotOffset.x, MoveDuration, std::move(moveBack));
}

void Glide_UIAnimator::SetTextMoveBack(engine::UiRect& Panel, engine::RichTextLabel& ObjectiveText,
                                       std::string Message) {
    // The text changes before the return slide starts, while the panel is still at its mirrored
    // position.
    ObjectiveText.Value = std::move(Message);
    Slide(Panel, true, -Panel.PivotOffset.x, MoveDuration, {});
}

} // namespace Tamberworks::Survival
