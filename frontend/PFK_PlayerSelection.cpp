/*
 * Drives the character screen from one index, currentPlayer. Browsing changes the index and buying
 * changes the save, and both then call GetPlayerInfo, which redraws the screen from the two.
 * OnCreate starts the game's initialization, and InitializeController answers its event by sizing
 * the saved records and drawing the first view. NextButton and BackButton lead out, and
 * StartLoadNextScene lets only the first of them through. The index counts from zero here but is
 * passed to the game manager and written to the log counting from one.
 */
#include "frontend/PFK_PlayerSelection.h"

#include "frontend/private/MenuSteps.h"
#include "session/GameManager.h"

#include "ads/AdsManager.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe {
namespace {

using Generic::ItemPurchaseTypes;
using Relay::AdsManager;

// Greys the button out but leaves it visible; a button not assigned in the scene is skipped.
void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->Interactable = on;
}

// Switches the object that owns the part, not the part alone. Null is accepted, so GetPlayerInfo
// can pass the purchase button untested.
void SetShown(engine::Component* part, bool shown) {
    if (part) part->Owner().SetSwitchedOn(shown);
}

} // namespace

void PFK_PlayerSelection::Methods(engine::MethodTable& m) {
    m.Add("SelectPrevious", &PFK_PlayerSelection::SelectPrevious);
    m.Add("SelectNext", &PFK_PlayerSelection::SelectNext);
    m.Add("NextButton", &PFK_PlayerSelection::NextButton);
    m.Add("BackButton", &PFK_PlayerSelection::BackButton);
    m.Add("InitializeScene", &PFK_PlayerSelection::InitializeScene);
}

void PFK_PlayerSelection::OnCreate() {
    // Subscribed before InitializeGame, so an event raised during that call is not missed.
    GameManager::Instance().OnGameInitialized.Subscribe(this, &PFK_PlayerSelection::InitializeController);
    GameManager::Instance().InitializeGame();
    AdsManager::ShowAds(Shared::PlacementNames::PlayerSelection);
}

void PFK_PlayerSelection::OnStart() {
    StartMenuMusic();
    AdsManager::SceneLoadEvent(ToString(CurrentScene));
}

void PFK_PlayerSelection::InitializeController() {
    // Unsubscribing first makes this a one-time step. The order below matters too:
    // IsPlayerUnlocked looks up the saved record by index, so the records must be aligned before
    // GetPlayerInfo draws.
    GameManager::Instance().OnGameInitialized.Unsubscribe(this, &PFK_PlayerSelection::InitializeController);
    CurrentScene = Generic::Scenes::PlayerSelection;
    UpdateCoinsAmount();
    InitializePlayers();
    GetPlayerInfo();
}

void PFK_PlayerSelection::InitializeScene() {
    UpdateCoinsAmount();
}

void PFK_PlayerSelection::UpdateCoinsAmount() {
    if (engine::TextLabel* coins = SelectionUI.CoinsAmount.Get())
        coins->Value = std::to_string(SaveData::Instance ? SaveData::Instance->Coins : 0);
}

void PFK_PlayerSelection::InitializePlayers() {
    // The splash screen reads this total to align the records at start-up, where it has no
    // character list of its own.
    PFKSettings::SetTotalPlayers(static_cast<int32_t>(Players.size()));
    AlignSavedPlayers(static_cast<int32_t>(Players.size()));
    PFK_SaveSystem::SaveProgress();
}

// Judges the current character only. A level requirement is met on reaching it: with LevelRequired
// 5, level 5 unlocks and level 4 does not. An index out of range, a missing save or a missing
// record counts as locked.
bool PFK_PlayerSelection::IsPlayerUnlocked() const {
    if (currentPlayer < 0 || static_cast<size_t>(currentPlayer) >= Players.size()) return false;
    const PlayerAttributes& player = Players[static_cast<size_t>(currentPlayer)];
    switch (player.PurchaseType) {
    case ItemPurchaseTypes::None:
        return true;
    case ItemPurchaseTypes::LevelBased:
        return SaveData::Instance && SaveData::Instance->Level >= player.LevelRequired;
    case ItemPurchaseTypes::VirtualItem: {
        if (!SaveData::Instance) return false;
        const auto& saved = SaveData::Instance->PlayersData;
        return static_cast<size_t>(currentPlayer) < saved.size() &&
               saved[static_cast<size_t>(currentPlayer)].isUnlocked;
    }
    }
    // Reached only by a purchase type outside the cases above, which counts as locked.
    return false;
}

// Redraws everything that depends on the current character: model, name, bars, lock state and the
// browse buttons. It may be called any number of times, so each part is set anew and does not rely
// on what was shown before.
void PFK_PlayerSelection::GetPlayerInfo() {
    if (Players.empty()) {
        // Nothing can be shown or confirmed; the back button still works.
        engine::Log::Error("PFK_PlayerSelection: no characters are defined");
        SetInteractable(SelectionUI.PlayLevel, false);
        SetSelectionButtonsState();
        return;
    }
    // The index is an exposed field and can start with any value. The negative test comes first
    // because the cast would turn -1 into a huge number.
    if (currentPlayer < 0 || static_cast<size_t>(currentPlayer) >= Players.size()) {
        engine::Log::Error("PFK_PlayerSelection: character " + std::to_string(currentPlayer + 1) +
                           " is not defined; showing the first");
        currentPlayer = 0;
    }
    const PlayerAttributes& player = Players[static_cast<size_t>(currentPlayer)];
    // Visits every model, so whichever one was on before is switched off without having to be
    // remembered.
    for (size_t i = 0; i < Players.size(); ++i) {
        if (engine::SceneObject* model = Players[i].PlayerObject.Get())
            model->SetSwitchedOn(i == static_cast<size_t>(currentPlayer));
    }
    if (engine::TextLabel* name = SelectionUI.PlayerName.Get()) name->Value = player.PlayerName;

    const auto& bars = SelectionUI.AtrributeFillBars;
    // Bars and attributes are paired by position, and attributes run from 0 to 100: a value of 75
    // fills the bar to 0.75. When the counts differ, no bar is touched.
    if (bars.size() == player.Attributes.size()) {
        for (size_t i = 0; i < bars.size(); ++i) {
            if (engine::Image* bar = bars[i].Get())
                bar->SetFillAmount(static_cast<float>(player.Attributes[i]) / 100.0f);
        }
    } else {
        engine::Log::Error("Quanitity of UI attribute fillbars and Player # " +
                           std::to_string(currentPlayer + 1) + " atrributes do not match !");
    }

    engine::Button* purchase = SelectionUI.PurchaseButton_Virtual.Get();
    // Hidden first, so that only a locked character sold for coins brings it back below.
    SetShown(purchase, false);
    // With locking switched off, the info panel and the play button are left as they are.
    if (PFKSettings::GetLockPlayers()) {
        if (IsPlayerUnlocked()) {
            if (engine::SceneObject* info = SelectionUI.PlayerInfoObject.Get()) info->SetSwitchedOn(false);
            SetInteractable(SelectionUI.PlayLevel, true);
        } else {
            if (engine::SceneObject* info = SelectionUI.PlayerInfoObject.Get()) info->SetSwitchedOn(true);
            if (engine::TextLabel* text = SelectionUI.PlayerInfoText.Get()) text->Value = player.PlayerInfo;
            SetInteractable(SelectionUI.PlayLevel, false);
            if (player.PurchaseType == ItemPurchaseTypes::VirtualItem && purchase) {
                engine::Ref<PFK_PlayerSelection> self = this;
                // This code runs on every redraw. Without the removal the listeners would pile up,
                // and one click could call PurchasePlayer several times, taking the price each
                // time.
                purchase->OnClick.RemoveAllListeners();
                purchase->OnClick.AddListener([self] {
                    if (self) self->PurchasePlayer(ItemPurchaseTypes::VirtualItem);
                });
                SetShown(purchase, true);
                if (engine::TextLabel* price = SelectionUI.PurchaseAmount_Virtual.Get())
                    price->Value = std::to_string(player.VirtualItemPrice);
            }
        }
    }
    SetSelectionButtonsState();
}

// With three characters, index 0 disables previous and index 2 disables next, since 2 + 1 is not
// below 3. Adding one to the index, where subtracting one from the size would wrap round, also
// keeps an empty list right: both buttons go off.
void PFK_PlayerSelection::SetSelectionButtonsState() {
    SetInteractable(SelectionUI.PreviousPlayer, currentPlayer > 0);
    SetInteractable(SelectionUI.NextPlayer, static_cast<size_t>(currentPlayer) + 1 < Players.size());
}

void PFK_PlayerSelection::SelectPrevious() {
    // A scripted call can come without the button; the first character stays the first.
    if (currentPlayer <= 0) return;
    ButtonPressed();
    --currentPlayer;
    GetPlayerInfo();
}

void PFK_PlayerSelection::SelectNext() {
    // Stops at the last character without wrapping to the first, and returns before the button
    // sound.
    if (static_cast<size_t>(currentPlayer) + 1 >= Players.size()) return;
    ButtonPressed();
    ++currentPlayer;
    GetPlayerInfo();
}

// Buys whichever character is current at the moment of the call, for coins only. Other purchase
// types and a missing save change nothing.
void PFK_PlayerSelection::PurchasePlayer(ItemPurchaseTypes purchaseType) {
    if (purchaseType != ItemPurchaseTypes::VirtualItem || !SaveData::Instance) return;
    if (currentPlayer < 0 || static_cast<size_t>(currentPlayer) >= Players.size()) return;
    const PlayerAttributes& player = Players[static_cast<size_t>(currentPlayer)];
    SaveData& save = *SaveData::Instance;
    // The exact price is enough: 500 coins buy a character at 500 and leave 0, while 499 are
    // refused.
    if (save.Coins < player.VirtualItemPrice) {
        ShowOkAlert(GetWorld(), "Purchase Failed",
                    "You need " + std::to_string(player.VirtualItemPrice) + " coins to buy this item.", this);
    } else {
        save.Coins -= player.VirtualItemPrice;
        // Brings the record list to the length of Players before it is indexed on the next line; a
        // shorter list would be written past its end.
        AlignSavedPlayers(static_cast<int32_t>(Players.size()));
        save.PlayersData[static_cast<size_t>(currentPlayer)].isUnlocked = true;
        if (GameManager::Instance().IsSFXControllerAvailable())
            PFK_SFXController::Instance()->PlaySingleSFX(Generic::SoundType::VirtualItemPurchased);
        ShowOkAlert(GetWorld(), "Player Unlocked", "You have unlocked " + player.PlayerName + ".", this);
    }
    PFK_SaveSystem::SaveProgress();
    UpdateCoinsAmount();
    // Redraws from the changed save, so after a purchase the buy button disappears and play
    // becomes available without leaving the screen.
    GetPlayerInfo();
}

void PFK_PlayerSelection::NextButton() {
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    GameManager& manager = GameManager::Instance();
    // The manager counts characters from one: index 0 is passed on as 1.
    manager.CurrentPlayer = currentPlayer + 1;
    manager.SessionStartScene = CurrentScene;
    GoToScene(GetWorld(), NextScene, EnableLoadingScreen);
}

void PFK_PlayerSelection::BackButton() {
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    LoadPreviousScene();
}

void PFK_PlayerSelection::LoadPreviousScene() {
    // Level mode goes back to PreviousScene, by default the level selection; the other modes
    // return to the main menu.
    const bool levelMode = GameManager::Instance().CurrentGameMode == Generic::GameMode::LevelMode;
    GoToScene(GetWorld(), levelMode ? PreviousScene : Generic::Scenes::MainMenu, false);
}

void PFK_PlayerSelection::ButtonPressed() {
    PlayButtonSound();
}

} // namespace Tamberworks::Playframe
