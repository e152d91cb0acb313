/*
 * Gathers references to the screen's widgets and passes them by name to a visitor; it has no
 * behaviour of its own, so the code that owns it must fill the widgets and react to the buttons.
 */
#pragma once
// The player selection screen's texts, bars and buttons.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <vector>

namespace Tamberworks::Playframe {

struct Selection_UI {
    engine::Ref<engine::TextLabel> PlayerName;
    engine::Ref<engine::TextLabel> PlayerInfoText;
    engine::Ref<engine::SceneObject> PlayerInfoObject;
    engine::Ref<engine::TextLabel> CoinsAmount;
    engine::Ref<engine::Button> PurchaseButton_Virtual;
    engine::Ref<engine::TextLabel> PurchaseAmount_Virtual;
    // PlayerAttributes::Attributes holds one percentage per bar, so another bar here calls for
    // another value in each character.
    std::vector<engine::Ref<engine::Image>> AtrributeFillBars;
    engine::Ref<engine::Button> PlayLevel;
    engine::Ref<engine::Button> NextPlayer;
    engine::Ref<engine::Button> PreviousPlayer;

    // The strings are the keys the visitor sees, spelled apart from the members: renaming a member
    // alone leaves its key as it was.
    template <class V> void Fields(V& v) {
        v("PlayerName", PlayerName);
        v("PlayerInfoText", PlayerInfoText);
        v("PlayerInfoObject", PlayerInfoObject);
        v("CoinsAmount", CoinsAmount);
        v("PurchaseButton_Virtual", PurchaseButton_Virtual);
        v("PurchaseAmount_Virtual", PurchaseAmount_Virtual);
        v("AtrributeFillBars", AtrributeFillBars);
        v("PlayLevel", PlayLevel);
        v("NextPlayer", NextPlayer);
        v("PreviousPlayer", PreviousPlayer);
    }
};

} // namespace Tamberworks::Playframe
