/*
 * Sells virtual items for coins in three steps: a click queues the item by its position in
 * VirtualItems, a prompt asks for confirmation, and the confirmed answer takes the coins and
 * saves. The temp members carry the pending item from the prompt to PurchaseVirtualItem. The
 * balance is checked both when queuing and when buying. Initialize binds the buttons and must come
 * first; OnStart or OpenStore calls it, whichever runs earlier, and initialized_ keeps the other
 * from repeating it.
 */
#include "frontend/PFK_StoreManager.h"

#include "frontend/private/MenuSteps.h"
#include "session/GameManager.h"

#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/Image.h"

namespace Tamberworks::Playframe {
namespace {

using Generic::CurrencyTypes;

// Gives null both when no child has that name and when the child lacks the component, so a button
// may leave out its name, price or icon.
template <class T> T* ChildPart(engine::Button& button, std::string_view name) {
    engine::Transform* child = button.GetTransform().FindChild(name);
    return child ? child->Owner().Get<T>() : nullptr;
}

// Counts as zero without a save, so CurrencyCheck refuses anything with a price above zero.
int32_t Balance() {
    return SaveData::Instance ? SaveData::Instance->Coins : 0;
}

// Meant for use after CurrencyCheck has failed, which makes the difference positive: a price of
// 500 against a balance of 320 gives 180 more needed.
std::string NotEnoughMessage(const PFK_StoreManager::VirtualItem& item) {
    const std::string refusal = "You don't have enough " + ToString(item.Currency);
    // Only coins are ever counted, so only they can say how many are missing.
    if (item.Currency != CurrencyTypes::Coins) return refusal + ".";
    return refusal + ": " + std::to_string(item.Price - Balance()) + " more needed.";
}

} // namespace

void PFK_StoreManager::Methods(engine::MethodTable& m) {
    m.Add("Initialize", &PFK_StoreManager::Initialize);
    m.Add("OpenStore", &PFK_StoreManager::OpenStore);
    m.Add("CloseStore", &PFK_StoreManager::CloseStore);
    m.Add("QueuePurchaseVirtualItem", &PFK_StoreManager::QueuePurchaseVirtualItem);
    m.Add("PurchaseVirtualItem", &PFK_StoreManager::PurchaseVirtualItem);
    m.Add("UpdateCoins", &PFK_StoreManager::UpdateCoins);
}

void PFK_StoreManager::OnStart() {
    // OpenStore may already have initialized the store before this runs, and a copy that is not
    // the instance must not bind the buttons to itself.
    if (Instance() == this && !initialized_) Initialize();
}

void PFK_StoreManager::Initialize() {
    initialized_ = true;
    if (auto* panel = StorePanel.Get()) panel->SetSwitchedOn(false);
    UpdateCoins();
    engine::Ref<PFK_StoreManager> self = this;
    for (size_t i = 0; i < VirtualItems.size(); ++i) {
        const VirtualItem& item = VirtualItems[i];
        engine::Button* button = item.ItemButton.Get();
        if (!button) {
            engine::Log::Error("PFK_StoreManager: item " + std::to_string(i) + " (" + item.Name +
                               ") has no button");
            // One item without a button does not stop the rest, and the later items keep their own
            // positions as ids.
            continue;
        }
        if (auto* name = ChildPart<engine::TextLabel>(*button, "Name")) name->Value = item.Name;
        if (auto* price = ChildPart<engine::TextLabel>(*button, "Price"))
            price->Value = std::to_string(item.Price);
        if (auto* icon = ChildPart<engine::Image>(*button, "Icon")) icon->Sprite = item.Icon;
        // The listener remembers the position and not the item, so VirtualItems must keep its
        // order once the buttons are bound.
        const int id = static_cast<int>(i);
        // Initialize can also be called again by name; without the removal, one click would then
        // queue the item twice.
        button->OnClick.RemoveAllListeners();
        button->OnClick.AddListener([self, id] {
            if (self) self->QueuePurchaseVirtualItem(id);
        });
    }
}

void PFK_StoreManager::OpenStore(bool StopTime) {
    if (!initialized_) Initialize();
    UpdateCoins();
    if (auto* panel = StorePanel.Get()) panel->SetSwitchedOn(true);
    ButtonPressed();
    if (StopTime) GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
}

void PFK_StoreManager::CloseStore() {
    UpdateCoins();
    if (auto* panel = StorePanel.Get()) panel->SetSwitchedOn(false);
    // Sets the default scale whether or not OpenStore stopped time, so StopTime need not be
    // remembered.
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    ButtonPressed();
}

// Only coins can pass; any other currency is refused whatever the amount. A balance equal to the
// price is enough.
bool PFK_StoreManager::CurrencyCheck(int32_t amount, CurrencyTypes currency) const {
    return currency == CurrencyTypes::Coins && Balance() >= amount;
}

void PFK_StoreManager::QueuePurchaseVirtualItem(int id) {
    if (id < 0 || static_cast<size_t>(id) >= VirtualItems.size()) {
        engine::Log::Error("PFK_StoreManager: there is no item " + std::to_string(id));
        return;
    }
    const VirtualItem& item = VirtualItems[static_cast<size_t>(id)];
    if (CurrencyCheck(item.Price, item.Currency)) {
        // Set only after the check has passed, so a refused click leaves an earlier pending
        // purchase as it was.
        tempID = id;
        ShowItemPurchasePrompt(item.Name, std::to_string(item.Price), item.Identifier, item.Currency);
    } else {
        ShowDismissPrompt("Cannot Purchase", NotEnoughMessage(item));
    }
}

void PFK_StoreManager::ShowItemPurchasePrompt(const std::string& itemName, const std::string& itemPrice,
                                              const std::string& identifier, CurrencyTypes currency) {
    tempIdentifer = identifier;
    tempCurrency = currency;
    engine::Alert prompt;
    prompt.Title = "Confirm your purchase";
    prompt.Message = "Do you want to buy " + itemName + " for " + itemPrice + " " + ToString(currency) + "?";
    // The answer buys the item this prompt names, even if another prompt was
    // opened over it meanwhile.
    engine::Ref<PFK_StoreManager> self = this;
    // Copied into the answer below, because tempID may name another item by the time the player
    // answers.
    const int32_t id = tempID;
    prompt.Buttons.push_back({"Purchase",
                              [self, id, identifier, currency] {
                                  if (!self) return;
                                  self->tempID = id;
                                  self->tempIdentifer = identifier;
                                  self->tempCurrency = currency;
                                  self->PurchaseVirtualItem();
                              },
                              false});
    // Needs no action: no coins are taken before the confirmation, so there is nothing to undo.
    prompt.Buttons.push_back({"Cancel", {}, true});
    prompt.Requester = this;
    GetWorld().GetServices().Dialogs().Show(std::move(prompt));
}

void PFK_StoreManager::ShowDismissPrompt(const std::string& title, const std::string& message) {
    ShowOkAlert(GetWorld(), title, message, this);
}

// Buys the item held in tempID and tempIdentifer, which the prompt's answer sets just before the
// call. An item without an identifier is never charged.
void PFK_StoreManager::PurchaseVirtualItem() {
    if (tempIdentifer.empty()) return;
    if (tempID < 0 || static_cast<size_t>(tempID) >= VirtualItems.size() || !SaveData::Instance) return;
    const VirtualItem& item = VirtualItems[static_cast<size_t>(tempID)];
    // Checked again: the balance may have changed since the prompt opened
    // (another purchase confirmed first), and coins must never go negative.
    if (!CurrencyCheck(item.Price, item.Currency)) {
        ShowDismissPrompt("Cannot Purchase", NotEnoughMessage(item));
        return;
    }
    // Taken before SaveProgress, so the stored balance already includes the purchase when the
    // message appears.
    SaveData::Instance->Coins -= item.Price;
    if (tempIdentifer == "onehundred_bullets") engine::Log::Info("One Hundred Bullets");
    if (GameManager::Instance().IsSFXControllerAvailable())
        PFK_SFXController::Instance()->PlaySingleSFX(Generic::SoundType::VirtualItemPurchased);
    PFK_SaveSystem::SaveProgress();
    ShowDismissPrompt("Item Purchased", item.Name + " Added to Your Inventory !");
    UpdateCoins();
}

void PFK_StoreManager::UpdateCoins() {
    // Before the save is loaded there is no balance to show; opening shows it.
    if (!SaveData::Instance) return;
    if (auto* coins = Coins.Get()) coins->Value = std::to_string(SaveData::Instance->Coins);
}

void PFK_StoreManager::ButtonPressed() {
    PlayButtonSound();
}

} // namespace Tamberworks::Playframe
