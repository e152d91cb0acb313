#pragma once
// One move of one value of a UI element: where to send it, over how long and
// along which curve. A Tween is a plain description; the tween system plays
// it (TweenSystem::Play), alone or as a step of a Sequence.
//
// The start value is read when the tween begins to move (at its first frame
// when played alone, when the sequence reaches it otherwise), so a step after
// another move of the same element starts where that move ended.
//
// Opacity is the alpha of an image's, texture image's or label's colour, or a
// control group's alpha; it is kept within 0..1 even on an overshooting
// curve. Positions are the UiRect's PivotOffset, in reference units.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class ControlGroup;
class Image;
class TextureImage;
class RichTextLabel;
class TextLabel;
class UiRect;

struct Tween {
    Ref<Component> Target;
    // How the tweened value is read from and written to the target.
    float (*Read)(const Component&) = nullptr;
    void (*Write)(Component&, float) = nullptr;
    float To = 0.0f;
    double Seconds = 0.0;
    Ease Easing = DefaultEase;

    Tween& WithEase(Ease ease) {
        Easing = ease;
        return *this;
    }
};

// The x or y of the rectangle's PivotOffset (its anchored position) to `to`.
Tween PivotOffsetXTo(UiRect& rect, float to, double seconds);
Tween PivotOffsetYTo(UiRect& rect, float to, double seconds);

// The element's opacity to `to` (0 transparent, 1 opaque).
Tween OpacityTo(Image& image, float to, double seconds);
Tween OpacityTo(TextureImage& image, float to, double seconds);
Tween OpacityTo(TextLabel& label, float to, double seconds);
Tween OpacityTo(RichTextLabel& label, float to, double seconds);
Tween OpacityTo(ControlGroup& group, float to, double seconds);

} // namespace engine
