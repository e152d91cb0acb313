#pragma once
// A button that fades an information panel in and out. Hidden, the panel is
// transparent and lets every tap through; shown, it is opaque and takes taps.

#include "engine/core/Behaviour.h"
#include "engine/ui/ControlGroup.h"

namespace Tamberworks::Survival {

class InfoButton : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "InfoButton";

    bool toggle = false;
    engine::Ref<engine::ControlGroup> panel;

    template <class V> void Fields(V& v) {
        v("toggle", toggle);
        v("panel", panel);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void ToggleButtons();
};

} // namespace Tamberworks::Survival
