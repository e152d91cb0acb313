/*
 * Builds Tween descriptions for UI positions and opacities; nothing moves until a player calls the
 * stored Read and Write. Each factory pairs its target with two small functions that cast the
 * Component back to the concrete type. Target, Read and Write therefore belong together: pointing
 * Target at another type of component would make those casts invalid.
 */
#include "engine/tween/Tween.h"

#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

namespace {

Tween Make(Component& target, float (*read)(const Component&), void (*write)(Component&, float), float to,
           double seconds) {
    // Easing is left at its default; callers change it with WithEase.
    Tween tween;
    tween.Target = &target;
    tween.Read = read;
    tween.Write = write;
    tween.To = to;
    tween.Seconds = seconds;
    return tween;
}

// Colour alpha of any element type with a public Color.
template <class T> Tween ColorAlphaTo(T& element, float to, double seconds) {
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // Make takes. The clamp is on the write, so a curve that overshoots to 1.1 stores 1.
    return Make(
        element, [](const Component& c) { return static_cast<const T&>(c).Color.a; },
        [](Component& c, float alpha) { static_cast<T&>(c).Color.a = std::clamp(alpha, 0.0f, 1.0f); }, to,
        seconds);
}

} // namespace

// Not clamped, so an overshooting curve really carries the element past its goal. Just x is
// written, leaving y free for a tween of its own.
Tween PivotOffsetXTo(UiRect& rect, float to, double seconds) {
    return Make(
        rect, [](const Component& c) { return static_cast<const UiRect&>(c).PivotOffset.x; },
        [](Component& c, float x) { static_cast<UiRect&>(c).PivotOffset.x = x; }, to, seconds);
}

Tween PivotOffsetYTo(UiRect& rect, float to, double seconds) {
    return Make(
        rect, [](const Component& c) { return static_cast<const UiRect&>(c).PivotOffset.y; },
        [](Component& c, float y) { static_cast<UiRect&>(c).PivotOffset.y = y; }, to, seconds);
}

Tween OpacityTo(Image& image, float to, double seconds) {
    return ColorAlphaTo(image, to, seconds);
}

Tween OpacityTo(TextureImage& image, float to, double seconds) {
    return ColorAlphaTo(image, to, seconds);
}

Tween OpacityTo(TextLabel& label, float to, double seconds) {
    return ColorAlphaTo(label, to, seconds);
}

Tween OpacityTo(RichTextLabel& label, float to, double seconds) {
    return ColorAlphaTo(label, to, seconds);
}

Tween OpacityTo(ControlGroup& group, float to, double seconds) {
    // SetAlpha keeps the group's alpha in range itself.
    return Make(
        group, [](const Component& c) { return static_cast<const ControlGroup&>(c).Alpha(); },
        [](Component& c, float alpha) { static_cast<ControlGroup&>(c).SetAlpha(alpha); }, to, seconds);
}

} // namespace engine
