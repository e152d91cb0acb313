/*
 * Keeps a number inside a range and mirrors it into the anchors of a handle and a fill. New values
 * pass through Settle; SetValue then stores the result, moves both parts and raises the events.
 * SetRange and SetWholeNumbers end in SetValue, so a value they alter is announced too. Loaded
 * fields go through CheckLoadedValues instead, which raises no event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Settle(float value) const {
    // Rounding precedes the clamp, so the result cannot be rounded out of the range.
    if (wholeNumbers_) value = std::round(value);
    return std::clamp(value, low_, high_);
}

float Slider::FractionOf(float value) const {
    if (high_ <= low_) return 0.0f;
    return std::clamp((value - low_) / (high_ - low_), 0.0f, 1.0f);
}

float Slider::ValueAtFraction(float fraction) const {
    return Settle(low_ + (high_ - low_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        Log::Warning(fmt::format("Slider on '{}' cannot take a value that is not a number; it keeps {}",
                                 Owner().Path(), value_));
        return;
    }
    const float settled = Settle(value);
    if (settled == value_) return;
    // Value and parts are updated before the events, so a listener sees the new state.
    value_ = settled;
    PlaceHandleAndFill();
    OnChanged.Raise();
    Changed.Raise(value_);
}

void Slider::SetRange(float low, float high) {
    if (std::isnan(low) || std::isnan(high)) {
        Log::Warning(fmt::format("Slider on '{}' cannot take a range that is not a number", Owner().Path()));
        return;
    }
    low_ = std::min(low, high);
    high_ = std::max(low, high);
    // SetValue returns early when the value is unchanged, yet its place may differ: 5 sits at 0.5
    // in 0 to 10 but at 0.25 in 0 to 20.
    PlaceHandleAndFill();
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    wholeNumbers_ = wholeNumbers;
    SetValue(value_);
}

SceneObject& Slider::Track() const {
    for (const UiRect* part : {Handle.Get(), Fill.Get()}) {
        if (!part) continue;
        if (Transform* parent = part->GetTransform().Parent()) return parent->Owner();
    }
    return Owner();
}

void Slider::CheckLoadedValues() {
    if (high_ < low_) {
        Log::Warning(fmt::format("Slider on '{}': its range {} to {} is reversed; it is read as {} to {}",
                                 Owner().Path(), low_, high_, high_, low_));
        std::swap(low_, high_);
    }
    const float settled = Settle(value_);
    // Rounding alone gives no warning: 2.4 in 0 to 10 silently becomes 2.
    if (settled != value_ && (value_ < low_ || value_ > high_)) {
        Log::Warning(fmt::format("Slider on '{}': value {} is outside its range {} to {}; it is set to {}",
                                 Owner().Path(), value_, low_, high_, settled));
    }
    value_ = settled;
}

void Slider::PlaceHandleAndFill() {
    const float fraction = FractionOf(value_);
    if (UiRect* handle = Handle.Get()) handle->AnchorLow.x = handle->AnchorHigh.x = fraction;
    if (UiRect* fill = Fill.Get()) {
        fill->AnchorLow.x = 0.0f;
        fill->AnchorHigh.x = fraction;
    }
}

} // namespace engine
