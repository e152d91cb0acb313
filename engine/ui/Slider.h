#pragma once
// A slider of the UI model: a value in a range [Low, High], optionally whole
// numbers only, shown by a handle and a fill that the slider places along its
// track (the handle's parent, else the fill's parent, else the slider's own
// element): the handle's horizontal anchors sit at the value's fraction of the
// range, and the fill spans from the track's left edge to it. The player drags
// the handle or taps the track (UiControlPointer); code sets the value with
// SetValue. Either way the value is clamped to the range, and the change
// events run only when the value actually changes: the wired calls first, then
// Changed with the new value.
//
// A value outside the range in scene data is clamped with a warning; a range
// whose ends are swapped is put in order with a warning.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/WiredEvent.h"

namespace engine {

class SceneObject;
class UiRect;

class Slider : public Behaviour {
public:
    static constexpr const char* TypeName = "Slider";

    bool Interactable = true;
    Ref<UiRect> Handle;
    Ref<UiRect> Fill;
    WiredEvent OnChanged;
    Event<float> Changed;

    float Value() const { return value_; }
    float Low() const { return low_; }
    float High() const { return high_; }
    bool WholeNumbers() const { return wholeNumbers_; }

    // Clamps (and rounds, for whole numbers) and raises the change events if the value moved.
    void SetValue(float value);
    // Swapped ends are put in order; the value is clamped into the new range.
    void SetRange(float low, float high);
    void SetWholeNumbers(bool wholeNumbers);

    // The value's place along the track, 0 at Low and 1 at High (0 for an empty range).
    float FractionOf(float value) const;
    // The value at a place along the track (clamped to 0..1), rounded for whole numbers.
    float ValueAtFraction(float fraction) const;
    // A value as the slider would hold it: clamped, and rounded for whole numbers.
    float Settle(float value) const;

    // The element the handle travels along.
    SceneObject& Track() const;

    void OnCreate() override { PlaceHandleAndFill(); }

    template <class V> void Fields(V& v) {
        v("Value", value_);
        v("Low", low_);
        v("High", high_);
        v("WholeNumbers", wholeNumbers_);
        v("Interactable", Interactable);
        v("Handle", Handle);
        v("Fill", Fill);
        v("OnChanged", OnChanged);
        CheckLoadedValues();
    }

private:
    void CheckLoadedValues();
    void PlaceHandleAndFill();

    float value_ = 0.0f;
    float low_ = 0.0f;
    float high_ = 1.0f;
    bool wholeNumbers_ = false;
};

} // namespace engine
