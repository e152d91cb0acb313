#pragma once
// The player's materials: one stack per kind, each shown by an icon made from
// the Icon template inside the InventoryScroll strip, lined up from its left
// edge in stack order (each icon as wide as its template). Stacks and icons are
// created by the first collection of a kind, grow with later ones, shrink as
// recipes are made and go, icon and all, when a recipe uses the last of them.
// Every lookup walks the few stacks in order; the first match wins. The
// inventory lives as long as the scene; it is not saved.

#include "survival/CollectableType.h"
#include "survival/CraftType.h"
#include "survival/InventoryItem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tamberworks::Survival {

class CollectableObject;
class CraftBook;
class InventoryIcon;

class Inventory : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Inventory";

    std::vector<InventoryItem> items;
    std::vector<engine::Ref<engine::SceneObject>> Icons;
    engine::Ref<engine::SceneObject> InventoryScroll;
    std::shared_ptr<const engine::Template> Icon;

    template <class V> void Fields(V& v) {
        v("items", items);
        v("Icons", Icons);
        v("InventoryScroll", InventoryScroll);
        v("Icon", Icon);
    }

    // Adds the collectable's Value of its kind. False, with the reason logged,
    // when it names no kind of item: nothing is added.
    bool AddItemToInventory(const CollectableObject& itemToAdd);
    InventoryItem ConvertToInvertoryItem(const CollectableObject& From) const;
    // Whether this very record (not an equal one) is one of the stacks.
    bool CheckForItem(const InventoryItem& ToCheck) const;
    // Whether a stack of the record's kind holds at least its count.
    bool CheckForItemWithQuantity(const InventoryItem& ToCheck) const;
    // Takes the ingredients of the book's recipe for MadeCraft out of the stacks.
    void MakeDeductions(CraftType MadeCraft, const CraftBook& RecipeBook);
    // The count of the first stack of this kind; 0 when none is held.
    int32_t GetItemValue(CollectableType name) const;

private:
    InventoryItem* StackOf(CollectableType kind);
    InventoryIcon* IconOf(CollectableType kind, size_t* index = nullptr) const;
    void ShowCount(CollectableType kind, int32_t count) const;
    // The strip has no layout of its own: the icons are placed side by side,
    // again whenever one goes.
    void ArrangeIcons();
};

} // namespace Tamberworks::Survival
