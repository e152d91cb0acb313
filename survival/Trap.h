#pragma once
// A trap with prey in it: used while ready, it hands the player its catch
// (Meat, the same collectable every time, never used up) and refills after
// RefreshTime seconds of game time, counting down on its label meanwhile.
// While ready the label keeps the last text it showed.

#include "survival/CollectableObject.h"
#include "survival/Interactable.h"
#include "survival/MinutesSeconds.h"

#include "engine/ui/TextLabel.h"

#include <cstdint>

namespace Tamberworks::Survival {

class Trap : public Interactable {
public:
    static constexpr const char* TypeName = "Trap";
    static constexpr int32_t RefillSeconds = 20;

    bool IsPreyAvailable = true;
    float timeValue = 0.0f;
    engine::Ref<engine::TextLabel> timerText;
    engine::Ref<CollectableObject> Meat;
    int32_t RefreshTime = RefillSeconds;
    bool StartTimer = false;

    template <class V> void Fields(V& v) {
        Interactable::Fields(v);
        v("IsPreyAvailable", IsPreyAvailable);
        v("timeValue", timeValue);
        v("timerText", timerText);
        v("Meat", Meat);
        v("RefreshTime", RefreshTime);
        v("StartTimer", StartTimer);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnFrame(double dt) override;
    void Interact(engine::Transform& InteractedWith) override;
    engine::Routine PreyCountdown();
    void DisplayTime(float timetoDisplay);

private:
    CountdownText shownText_;
};

} // namespace Tamberworks::Survival
