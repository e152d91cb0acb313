/*
 * Keeps the stacks in items and their icons in Icons, two lists matched by kind and not by index,
 * because a stack may have no icon. Collecting a kind already held grows its stack and refreshes
 * the label; a new kind is appended and then given an icon. MakeDeductions works the other way,
 * shrinking stacks or removing them with their icons. ArrangeIcons recomputes the strip after an
 * icon is added or removed.
 */
#include "survival/Inventory.h"

#include "survival/CollectableObject.h"
#include "survival/CraftBook.h"
#include "survival/InventoryIcon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

#include <fmt/format.h>

#include <string>

namespace Tamberworks::Survival {

bool Inventory::AddItemToInventory(const CollectableObject& itemToAdd) {
    const CollectableType kind = itemToAdd.CollectableName;
    if (!IsCollectableType(kind)) {
        engine::Log::Error(
            fmt::format("Inventory on '{}': '{}' cannot be collected: its CollectableName names no "
                        "kind of item (Wood, Stone or Fish)",
                        Owner().Path(), itemToAdd.Owner().Path()));
        return false;
    }
    // A later find adds its Value and nothing else: 3 Wood plus an object worth 2 gives 5, with
    // the description and picture of the first one kept.
    if (InventoryItem* stack = StackOf(kind)) {
        stack->ItemCount += itemToAdd.Value;
        ShowCount(kind, stack->ItemCount);
        return true;
    }
    // Stored before any icon work, so from here on the result is true even when no icon can be
    // shown: the item has been collected.
    items.push_back(ConvertToInvertoryItem(itemToAdd));
    const InventoryItem& stack = items.back();
    if (!Icon || !InventoryScroll) {
        engine::Log::Warning(
            fmt::format("Inventory on '{}': no Icon template or InventoryScroll to show the {} "
                        "stack in",
                        Owner().Path(), engine::EnumName(kind)));
        return true;
    }
    engine::SceneObject* copy = GetWorld().Spawn(*Icon, &InventoryScroll->GetTransform());
    if (!copy) return true;
    auto* icon = copy->Get<InventoryIcon>();
    if (!icon) {
        engine::Log::Error(
            fmt::format("Inventory on '{}': the Icon template '{}' has no InventoryIcon; the {} "
                        "stack is not shown",
                        Owner().Path(), Icon->Path(), engine::EnumName(kind)));
        GetWorld().Destroy(copy);
        return true;
    }
    icon->SetSprite(stack.ItemImage);
    // IconOf matches on this kind; left unset, later counts and the removal would not find the
    // icon.
    icon->ItemName = stack.ItemName;
    // The count is shown from the start: a first catch of several would
    // otherwise show whatever the template's label says.
    if (auto* count = icon->Count.Get()) count->Value = std::to_string(stack.ItemCount);
    Icons.emplace_back(copy);
    ArrangeIcons();
    return true;
}

InventoryItem Inventory::ConvertToInvertoryItem(const CollectableObject& From) const {
    InventoryItem item;
    item.ItemName = From.CollectableName;
    item.ItemCount = From.Value;
    item.Description = From.Description;
    item.ItemImage = From.ItemImage;
    return item;
}

bool Inventory::CheckForItem(const InventoryItem& ToCheck) const {
    for (const InventoryItem& stack : items) {
        if (&stack == &ToCheck) return true;
    }
    return false;
}

// Stacks are judged one at a time and never summed, so two stacks of 2 Wood would not meet a need
// for 3.
bool Inventory::CheckForItemWithQuantity(const InventoryItem& ToCheck) const {
    for (const InventoryItem& stack : items) {
        if (stack.ItemName == ToCheck.ItemName && stack.ItemCount >= ToCheck.ItemCount) return true;
    }
    return false;
}

void Inventory::MakeDeductions(CraftType MadeCraft, const CraftBook& RecipeBook) {
    // A faulty recipe is never made (CraftBook explains why when it is created).
    size_t recipe = 0;
    // RecipeFault is asked about the index that FirstRecipe writes, so the two calls cannot change
    // places.
    if (!RecipeBook.FirstRecipe(MadeCraft, &recipe) || RecipeBook.RecipeFault(recipe)) return;
    for (const InventoryItem* ingredient : RecipeBook.GetRecipe(MadeCraft)) {
        size_t stackIndex = 0;
        while (stackIndex < items.size() && items[stackIndex].ItemName != ingredient->ItemName)
            ++stackIndex;
        // Only reachable when the check was skipped: nothing of this kind to take.
        if (stackIndex == items.size()) continue;
        InventoryItem& stack = items[stackIndex];
        size_t iconIndex = 0;
        // Looked up before any erase, because stack refers into items and its kind can't be read
        // once that entry is gone.
        InventoryIcon* icon = IconOf(stack.ItemName, &iconIndex);
        // Holding 5 with 3 needed leaves 2 and the label "2"; holding 3 or fewer removes the
        // stack, so no count of zero or less stays behind.
        if (stack.ItemCount - ingredient->ItemCount <= 0) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(stackIndex));
            if (icon) {
                Icons.erase(Icons.begin() + static_cast<std::ptrdiff_t>(iconIndex));
                GetWorld().Destroy(&icon->Owner());
                ArrangeIcons();
            }
        } else {
            stack.ItemCount -= ingredient->ItemCount;
            if (icon && icon->Count) icon->Count->Value = std::to_string(stack.ItemCount);
        }
    }
}

int32_t Inventory::GetItemValue(CollectableType name) const {
    for (const InventoryItem& stack : items) {
        if (stack.ItemName == name) return stack.ItemCount;
    }
    return 0;
}

InventoryItem* Inventory::StackOf(CollectableType kind) {
    for (InventoryItem& stack : items) {
        if (stack.ItemName == kind) return &stack;
    }
    return nullptr;
}

InventoryIcon* Inventory::IconOf(CollectableType kind, size_t* index) const {
    // Entries whose object is gone, or has no InventoryIcon, are passed over. The index is written
    // on a match and otherwise left as the caller set it.
    for (size_t i = 0; i < Icons.size(); ++i) {
        engine::SceneObject* object = Icons[i].Get();
        auto* icon = object ? object->Get<InventoryIcon>() : nullptr;
        if (icon && icon->ItemName == kind) {
            if (index) *index = i;
            return icon;
        }
    }
    return nullptr;
}

// Icons hang from the middle of the strip's left edge, each pushed right by the widths before it:
// widths of 80, 80 and 100 give offsets 0, 80 and 160. An entry without a UiRect takes up no room.
void Inventory::ArrangeIcons() {
    float x = 0.0f;
    for (const auto& entry : Icons) {
        auto* rect = entry ? entry->Get<engine::UiRect>() : nullptr;
        if (!rect) continue;
        rect->AnchorLow = rect->AnchorHigh = {0.0f, 0.5f};
        rect->Pivot = {0.0f, 0.5f};
        rect->PivotOffset = {x, 0.0f};
        x += rect->SizeOverAnchors.x;
    }
}

void Inventory::ShowCount(CollectableType kind, int32_t count) const {
    InventoryIcon* icon = IconOf(kind);
    if (icon && icon->Count) icon->Count->Value = std::to_string(count);
}

} // namespace Tamberworks::Survival
