/*
 * Looks up recipes by craft and decides whether an inventory can pay for them. FirstRecipe picks
 * the entry that counts, RecipeFault judges its data, and CheckIfMakeable joins the two with the
 * inventory's own count. OnStart runs the same fault check over the whole book, so what is logged
 * and what is refused agree.
 */
#include "survival/CraftBook.h"

#include "survival/Inventory.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace Tamberworks::Survival {

void CraftBook::OnStart() {
    for (size_t i = 0; i < RecipeBook.size(); ++i) {
        if (!IsCraftType(RecipeBook[i].CraftName)) {
            engine::Log::Error(
                fmt::format("CraftBook on '{}': RecipeBook.{}.CraftName names nothing that can "
                            "be made (Fire or Fish); the recipe is never used",
                            Owner().Path(), i));
        }
        // Tested apart from the craft name, so one recipe can log both errors; of several
        // ingredient faults only the first is named.
        if (auto fault = RecipeFault(i)) {
            engine::Log::Error(
                fmt::format("CraftBook on '{}': RecipeBook.{}.{}; the recipe can never be made",
                            Owner().Path(), i, *fault));
        }
    }
}

// The index is written only on a match; on null the caller's value is left as it was.
const CraftBookItems* CraftBook::FirstRecipe(CraftType craft, size_t* index) const {
    for (size_t i = 0; i < RecipeBook.size(); ++i) {
        if (RecipeBook[i].CraftName == craft) {
            if (index) *index = i;
            return &RecipeBook[i];
        }
    }
    return nullptr;
}

std::optional<std::string> CraftBook::RecipeFault(size_t index) const {
    // An index past the end reads the same as a sound recipe, so callers check that the recipe
    // exists first.
    if (index >= RecipeBook.size()) return std::nullopt;
    const auto& needed = RecipeBook[index].ItemsNeeded;
    for (size_t i = 0; i < needed.size(); ++i) {
        const InventoryItem& ingredient = needed[i];
        if (!IsCollectableType(ingredient.ItemName)) {
            return fmt::format("ItemsNeeded.{}.ItemName names no kind of item (Wood, Stone or Fish)", i);
        }
        // A count of 0 passes.
        if (ingredient.ItemCount < 0) {
            return fmt::format("ItemsNeeded.{}.ItemCount is {}: a recipe cannot hand materials back", i,
                               ingredient.ItemCount);
        }
        // Compares with earlier entries only: for Wood, Stone, Wood the fault is found at i = 2
        // with j = 0.
        for (size_t j = 0; j < i; ++j) {
            if (needed[j].ItemName == ingredient.ItemName) {
                return fmt::format("ItemsNeeded.{}.ItemName lists {} a second time (first at ItemsNeeded.{})",
                                   i, engine::EnumName(ingredient.ItemName), j);
            }
        }
    }
    return std::nullopt;
}

// The pointers lead into RecipeBook, so they hold only while the book is unchanged. Faulty recipes
// are returned too.
std::vector<const InventoryItem*> CraftBook::GetRecipe(CraftType MadeCraft) const {
    std::vector<const InventoryItem*> ingredients;
    if (const CraftBookItems* recipe = FirstRecipe(MadeCraft)) {
        for (const InventoryItem& ingredient : recipe->ItemsNeeded)
            ingredients.push_back(&ingredient);
    }
    return ingredients;
}

bool CraftBook::CheckIfMakeable(CraftType ToMake, const Inventory& inventory) const {
    size_t index = 0;
    const CraftBookItems* recipe = FirstRecipe(ToMake, &index);
    if (!recipe || RecipeFault(index)) return false;
    // A recipe without ingredients falls through the loop and is makeable for free.
    for (const InventoryItem& ingredient : recipe->ItemsNeeded) {
        if (!inventory.CheckForItemWithQuantity(ingredient)) return false;
    }
    return true;
}

} // namespace Tamberworks::Survival
