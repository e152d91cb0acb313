#pragma once
// Places the copy of a panel made for the project's orientation (the
// settings record's ProjectOrientation): Landscape or Portrait, as the fader
// and the consent dialogue choose their overlays. The splash scene places the
// kept panels (settings, store, alerts) with it. A missing template for the
// orientation is an error naming the object; nothing is placed.

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <memory>

namespace Tamberworks::Playframe {

class OrientedTemplate : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "OrientedTemplate";

    std::shared_ptr<const engine::Template> Landscape;
    std::shared_ptr<const engine::Template> Portrait;

    template <class V> void Fields(V& v) {
        v("Landscape", Landscape);
        v("Portrait", Portrait);
    }

    void OnCreate() override;
};

} // namespace Tamberworks::Playframe
