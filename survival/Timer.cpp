/*
 * Counts timeValue down by each frame's dt and passes the result to DisplayTime, which colours the
 * label and writes the text. Both OnFrame and DisplayTime can reach End, and ended_ lets only the
 * first of those calls raise OnTimerEnd.
 */
#include "survival/Timer.h"

#include "survival/MinutesSeconds.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cmath>

namespace Tamberworks::Survival {

void Timer::Methods(engine::MethodTable& m) {
    m.Add("DisplayTime", &Timer::DisplayTime);
}

void Timer::OnStart() {
    // Written as a negated comparison so that NaN, which compares false with everything, lands
    // here too; positive infinity is caught by isfinite.
    if (!(timeValue > 0.0f) || !std::isfinite(timeValue)) {
        engine::Log::Warning(fmt::format("Timer on '{}': timeValue is {}, not a positive number of seconds; "
                                         "it shows 00:00 and never raises OnTimerEnd",
                                         Owner().Path(), timeValue));
        if (!std::isfinite(timeValue)) timeValue = 0.0f;
        // Nothing to count down: the end has nothing to mark.
        ended_ = true;
    }
    OnTimerStart.Raise();
}

void Timer::OnFrame(double dt) {
    const bool counting = timeValue > 0.0f;
    timeValue = counting ? timeValue - static_cast<float>(dt) : 0.0f;
    // Running out exactly at 0 ends the countdown as surely as overshooting it.
    if (counting && timeValue <= 0.0f) End();
    DisplayTime(timeValue);
}

void Timer::DisplayTime(float timetoDisplay) {
    float t = timetoDisplay;
    engine::TextLabel* label = timerText.Get();
    if (t < 0.0f) {
        End();
        if (label) label->Color = Yellow;
        t = 0.0f;
    } else if (t < 15.0f) {
        if (label) label->Color = Yellow;
    }
    // Tested after the clamp, so a time below 0 is set yellow and then red. 12 stays yellow, 9.9
    // turns red, and at 15 or more the colour is left as it was.
    if (t < 10.0f && label) label->Color = Red;
    if (label) shownText_.Show(*label, t);
}

void Timer::End() {
    if (ended_) return;
    ended_ = true;
    OnTimerEnd.Raise();
}

} // namespace Tamberworks::Survival
