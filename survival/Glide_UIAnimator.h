#pragma once
// Small slides of UI rectangles along x or y (their anchored position, the
// UiRect's PivotOffset), for panels that wait off screen at the mirror image
// of where they are shown: a move to "-x" takes a shown panel out and brings
// a hidden one in. Every move is a tween with the default curve, its end
// computed from where the panel is when it is asked. One animator lives for
// the whole app; a copy in a later scene removes itself.

#include "kit/PersistentService.h"

#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <string>

namespace Tamberworks::Survival {

class Glide_UIAnimator : public Playframe::PersistentService<Glide_UIAnimator> {
public:
    static constexpr const char* TypeName = "Glide_UIAnimator";
    using Action = std::function<void()>;

    float MoveDuration = 0.5f;

    template <class V> void Fields(V& v) { v("MoveDuration", MoveDuration); }

    // At once: mirrored (x := -x), or to a position.
    void SetX(engine::UiRect& Panel);
    void SetY(engine::UiRect& Panel);
    void SetX(engine::UiRect& Panel, float Position);
    void SetY(engine::UiRect& Panel, float Position);

    // Slides to the mirror image over MoveDuration (or Duration); with
    // TurnOff, the panel's object is hidden when the slide ends; an Action
    // runs when it ends.
    void MoveX(engine::UiRect& Panel);
    void MoveY(engine::UiRect& Panel);
    void MoveY(engine::UiRect& Panel, bool TurnOff);
    void MoveX(engine::UiRect& Panel, float Duration);
    void MoveY(engine::UiRect& Panel, float Duration);
    void MoveX(engine::UiRect& Panel, Action action);
    void MoveY(engine::UiRect& Panel, Action action);
    // Slides to Position over Duration; Action (may be empty) runs when it ends.
    void MoveX(engine::UiRect& Panel, float Position, float Duration, Action action);
    void MoveY(engine::UiRect& Panel, float Position, float Duration, Action action);

    // A banner's pass: in to Position in 0.25 s (then Action), held for Delay
    // seconds, out to x 3000 in 0.25 s, then at once to x -3000, ready to come
    // in from the other side next time.
    void MoveeX(engine::UiRect& Panel, float Position, float Delay, Action action);

    void TurnOffPanel(engine::UiRect& Panel);

    // The objective banner: out, the text changed, back in.
    void SetObjective(engine::UiRect& Panel, engine::RichTextLabel& ObjectiveText, std::string Message);
    void SetTextMoveBack(engine::UiRect& Panel, engine::RichTextLabel& ObjectiveText, std::string Message);

private:
    void Slide(engine::UiRect& Panel, bool alongX, float to, double seconds, Action then);
};

} // namespace Tamberworks::Survival
