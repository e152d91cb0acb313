#pragma once
// The virtual store: a panel of items bought with the coins earned in play.
// An item's button asks for confirmation in an alert; confirming deducts the
// price, grants the item by its identifier, saves and tells the player. One
// store for the whole run, kept across scene loads (a later copy destroys
// itself), so any scene opens it through Instance(). It is set up once, when
// it starts (or when it is opened first, should that come sooner): the panel
// hidden and the item buttons filled in and wired.

#include "kit/PersistentService.h"
#include "kit/SharedTypes.h"

#include "engine/assets/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tamberworks::Playframe {

class PFK_StoreManager : public PersistentService<PFK_StoreManager> {
public:
    static constexpr const char* TypeName = "PFK_StoreManager";

    struct VirtualItem {
        std::string Name;
        std::string Description; // not shown
        std::string Identifier;  // what the game grants the item by
        Generic::CurrencyTypes Currency = Generic::CurrencyTypes::Coins;
        int32_t Price = 0;
        std::shared_ptr<const engine::Texture> Icon;
        // Its children "Name" and "Price" (texts) and "Icon" (an image) show the item.
        engine::Ref<engine::Button> ItemButton;

        template <class V> void Fields(V& v) {
            v("Name", Name);
            v("Description", Description);
            v("Identifier", Identifier);
            v("Currency", Currency);
            v("Price", Price);
            v("Icon", Icon);
            v("ItemButton", ItemButton);
        }
    };

    std::vector<VirtualItem> VirtualItems;
    engine::Ref<engine::SceneObject> StorePanel;
    engine::Ref<engine::TextLabel> Coins;
    // The item awaiting confirmation.
    int32_t tempID = 0;
    std::string tempIdentifer;
    Generic::CurrencyTypes tempCurrency = Generic::CurrencyTypes::Coins;

    template <class V> void Fields(V& v) {
        v("VirtualItems", VirtualItems);
        v("StorePanel", StorePanel);
        v("Coins", Coins);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;

    void Initialize();
    void OpenStore(bool StopTime);
    void CloseStore();
    void QueuePurchaseVirtualItem(int id);
    bool CurrencyCheck(int32_t amount, Generic::CurrencyTypes currency) const;
    void ShowItemPurchasePrompt(const std::string& itemName, const std::string& itemPrice,
                                const std::string& identifier, Generic::CurrencyTypes currency);
    void ShowDismissPrompt(const std::string& title, const std::string& message);
    void PurchaseVirtualItem();
    void UpdateCoins();
    void ButtonPressed();

    bool IsInitialized() const { return initialized_; }

private:
    bool initialized_ = false;
};

} // namespace Tamberworks::Playframe
