#pragma once
// A countdown label with wired start and end events: it counts its seconds
// down to 0 on game time and shows them as "mm:ss", yellow below 15 seconds
// and red below 10. OnTimerEnd is raised once, in the frame the countdown
// runs out; a timer that starts at 0 or below has nothing to count down,
// never raises it, and is reported.

#include "survival/MinutesSeconds.h"

#include "engine/core/Behaviour.h"
#include "engine/core/WiredEvent.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec4.hpp>

namespace Tamberworks::Survival {

class Timer : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Timer";
    static constexpr glm::vec4 Yellow{1.0f, 0.92f, 0.016f, 1.0f};
    static constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

    float timeValue = 0.0f;
    engine::Ref<engine::TextLabel> timerText;
    engine::WiredEvent OnTimerEnd;
    engine::WiredEvent OnTimerStart;

    template <class V> void Fields(V& v) {
        v("timeValue", timeValue);
        v("timerText", timerText);
        v("OnTimerEnd", OnTimerEnd);
        v("OnTimerStart", OnTimerStart);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnFrame(double dt) override;
    void DisplayTime(float timetoDisplay);

private:
    void End();
    bool ended_ = false;
    CountdownText shownText_;
};

} // namespace Tamberworks::Survival
