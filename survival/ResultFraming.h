#pragma once
// What the screen shows once a level is over. As soon as one of the result
// panels (won, lost, game complete) is up, the touch controls go (nothing is
// left to steer) and the camera turns to the widest view it has from where
// the player stands: the heading whose sight line runs farthest before it
// meets anything solid, lifted a little towards the sky, so a panel never
// sits over a tree trunk.
//
// When the game-complete panel is up, Celebration (the rescue plane and
// confetti: scene data that moves on its own) is switched on in front of the
// view, and Flare (the signal fire flaring) where it stands, the view then
// chosen the same way but within FlareTurnDegrees of the flare; and the panel's MenuButton waits CelebrateSeconds of
// real time before it shows, so the celebration is seen before the way out.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Tamberworks::Survival {

class ResultFraming : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ResultFraming";

    std::vector<engine::Ref<engine::SceneObject>> ResultPanels;
    engine::Ref<engine::SceneObject> Controls;
    engine::Ref<engine::SceneObject> GameCompletePanel;
    engine::Ref<engine::SceneObject> Celebration;
    engine::Ref<engine::SceneObject> Flare;
    engine::Ref<engine::SceneObject> MenuButton;
    float CelebrateSeconds = 3.0f;
    float LookUpDegrees = 8.0f;    // over a won or lost level
    float CelebrateUpDegrees = 22.0f; // towards the plane
    float SightDistance = 40.0f;
    float FlareTurnDegrees = 45.0f; // the most the celebration's view turns from the flare

    template <class V> void Fields(V& v) {
        v("ResultPanels", ResultPanels);
        v("Controls", Controls);
        v("GameCompletePanel", GameCompletePanel);
        v("Celebration", Celebration);
        v("Flare", Flare);
        v("MenuButton", MenuButton);
        v("CelebrateSeconds", CelebrateSeconds);
        v("LookUpDegrees", LookUpDegrees);
        v("CelebrateUpDegrees", CelebrateUpDegrees);
        v("SightDistance", SightDistance);
        v("FlareTurnDegrees", FlareTurnDegrees);
    }

    void OnStart() override;
    void OnFrame(double dt) override;

    bool Framed() const { return framed_; }

private:
    void Frame(bool celebrate);

    bool framed_ = false;
    bool celebrating_ = false;
    double celebrated_ = 0.0;
};

} // namespace Tamberworks::Survival
