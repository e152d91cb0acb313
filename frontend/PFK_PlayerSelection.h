#pragma once
// The player selection screen: one character at a time with its name and
// attribute bars, browsed with previous and next. It decides whether the
// shown character is playable (always, from a level on, or once bought with
// coins), offers the coin purchase, and passes the chosen character to the
// game manager before moving on; a second scene change is ignored.

#include "frontend/PlayerAttributes.h"
#include "frontend/Selection_UI.h"

#include "kit/SharedTypes.h"

#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace Tamberworks::Playframe {

class PFK_PlayerSelection : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "PFK_PlayerSelection";

    Generic::Scenes PreviousScene = Generic::Scenes::LevelSelection;
    Generic::Scenes NextScene = Generic::Scenes::GamePlay;
    bool EnableLoadingScreen = false;
    Selection_UI SelectionUI;
    std::vector<PlayerAttributes> Players;
    int32_t currentPlayer = 0;
    bool StartLoadNextScene = false;
    Generic::Scenes CurrentScene = Generic::Scenes::PlayerSelection;

    template <class V> void Fields(V& v) {
        v("PreviousScene", PreviousScene);
        v("NextScene", NextScene);
        v("EnableLoadingScreen", EnableLoadingScreen);
        v("SelectionUI", SelectionUI);
        v("Players", Players);
        v("currentPlayer", currentPlayer);
    }
    static void Methods(engine::MethodTable& m);

    void OnCreate() override;
    void OnStart() override;

    void SelectPrevious();
    void SelectNext();
    void NextButton();
    void BackButton();
    void InitializeController();
    void InitializePlayers();
    void InitializeScene();
    void GetPlayerInfo();
    bool IsPlayerUnlocked() const;
    void SetSelectionButtonsState();
    void PurchasePlayer(Generic::ItemPurchaseTypes purchaseType);
    void UpdateCoinsAmount();
    void LoadPreviousScene();
    void ButtonPressed();
};

} // namespace Tamberworks::Playframe
