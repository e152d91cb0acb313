#pragma once
// The demo's UI overlay: the button's wired click calls "ButtonClicked", which
// counts the clicks on the label and plays the click sound; the bar shows the
// player's distance from the start, so walking moves it. Q cycles the
// graphics quality, E switches the sky between day and dusk and V the wind
// view (the environment manager's debug view) on and off, each named on the
// label; Escape quits.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace game {

class DemoOverlay : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "DemoOverlay";

    engine::Ref<engine::TextLabel> Label;
    engine::Ref<engine::Image> Bar;
    engine::Ref<engine::SceneObject> Player;
    engine::Ref<engine::AudioSource> ClickSound;
    float BarRange = 40.0f; // metres from the start for a full bar
    int Clicks = 0;

    template <class V> void Fields(V& v) {
        v("Label", Label);
        v("Bar", Bar);
        v("Player", Player);
        v("ClickSound", ClickSound);
        v("BarRange", BarRange);
    }
    static void Methods(engine::MethodTable& m);

    void ButtonClicked();
    void CycleQuality();
    void ToggleDusk();
    void ToggleWindView();
    void OnFrame(double dt) override;

private:
    void Say(const std::string& text);

    bool dusk_ = false;
    bool started_ = false;
    float startX_ = 0.0f;
    float startZ_ = 0.0f;
};

} // namespace game
