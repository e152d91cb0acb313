#pragma once
// Keeps an element out of sight while a modal covers the screen: any of the
// panels in Modals that is up, or any dialogue (alert, consent) on screen.
// Elements that sit above the play area, such as the objective banner, would
// otherwise show through a briefing or result panel and run into its title.
// It fades its object's ControlGroup to nothing rather than switching the
// object off, so the game's own showing and hiding of the element is kept.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Tamberworks::Playframe {

class HideUnderModals : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "HideUnderModals";

    std::vector<engine::Ref<engine::SceneObject>> Modals;

    template <class V> void Fields(V& v) { v("Modals", Modals); }

    void OnActivated() override;
    void OnAfterFrame(double dt) override;

    // Whether a modal is up now.
    bool IsCovered() const;

private:
    void Apply();
};

} // namespace Tamberworks::Playframe
