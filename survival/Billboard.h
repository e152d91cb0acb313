#pragma once
// Keeps a canvas in the world (a label over a trap, a sign) facing the way
// the camera looks, after every frame's updates, so it reads square-on
// wherever the player stands. The camera is the level scripts' main camera
// (the played character's), taken when the billboard starts; canvas is the transform to turn (its own
// when none is set).
//
// A scene without a game manager keeps the camera its data names; a game
// manager without a camera reference leaves the billboard still.

#include "engine/core/Behaviour.h"

namespace Tamberworks::Survival {

class Billboard : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Billboard";

    engine::Ref<engine::SceneObject> cam;
    engine::Ref<engine::SceneObject> canvas;

    template <class V> void Fields(V& v) {
        v("cam", cam);
        v("canvas", canvas);
    }

    void OnStart() override;
    void OnAfterFrame(double dt) override;
};

} // namespace Tamberworks::Survival
