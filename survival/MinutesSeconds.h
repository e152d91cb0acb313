#pragma once
// A countdown label's text: whole minutes and seconds, each at least two
// digits ("00:20", "01:15"). Below 0 (or not a number) shows "00:00".
//
// CountdownText writes it into a label every frame but formats it only when
// the shown second changes: a countdown's text changes once a second, and
// formatting it at every frame for every trap and timer was most of what
// they cost.

#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <string>

namespace Tamberworks::Survival {

// The minutes and seconds a countdown of `seconds` shows.
struct ShownTime {
    int64_t Minutes = -1;
    int64_t Seconds = -1;
    bool operator==(const ShownTime&) const = default;
};

ShownTime ShownMinutesSeconds(double seconds);
std::string FormatMinutesSeconds(ShownTime shown);
std::string MinutesSeconds(double seconds);

class CountdownText {
public:
    // The label reads MinutesSeconds(seconds) afterwards, whoever wrote it last.
    void Show(engine::TextLabel& label, double seconds) {
        // Within the second last shown, the text is the same (two compares;
        // never true for NaN).
        if (!(seconds >= from_ && seconds < from_ + 1.0)) {
            const ShownTime shown = ShownMinutesSeconds(seconds);
            if (!(shown == shown_)) {
                shown_ = shown;
                text_ = FormatMinutesSeconds(shown);
            }
            // Below 0 shows 00:00 too, but is not that second: such values keep taking this path.
            from_ = seconds >= 0.0 ? static_cast<double>(shown.Minutes * 60 + shown.Seconds) : kNever;
        }
        // A short compare: the label may be shared or written by others.
        if (label.Value != text_) label.Value = text_;
    }

private:
    static constexpr double kNever = -1e300;
    ShownTime shown_;
    double from_ = kNever; // the whole second shown_ stands for
    std::string text_;
};

} // namespace Tamberworks::Survival
