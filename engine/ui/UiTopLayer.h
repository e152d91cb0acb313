#pragma once
// Lifts an element and everything under it above every canvas: the layout walk
// visits it after all of them, so it is drawn last and hit testing reaches it
// before anything else. A drop-down's open list sits here. With CoversScreen
// the element's rectangle is the whole screen whatever its UiRect says, which
// makes a catcher for taps outside a popup.
//
// Lifted elements keep what they inherit from their parents (canvas scale,
// control-group opacity and interactability); among themselves they keep the
// order in which the walk met them.

#include "engine/core/Component.h"

namespace engine {

class UiTopLayer : public Component {
public:
    static constexpr const char* TypeName = "UiTopLayer";

    bool CoversScreen = false;

    template <class V> void Fields(V& v) { v("CoversScreen", CoversScreen); }
};

} // namespace engine
