#pragma once
// The recipes the player can make: what a fire or a cooked fish costs in
// materials. Only the first recipe of a craft in the list counts, for the
// check and the deduction alike.
//
// A recipe whose data is faulty (an ingredient of no known kind, a kind
// listed twice, a count below 0) is reported when the book starts,
// naming the object and the field, and is never makeable: making it would
// take more than the inventory holds or hand materials back.

#include "survival/CraftBookItems.h"
#include "survival/CraftType.h"
#include "survival/InventoryItem.h"

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>
#include <vector>

namespace Tamberworks::Survival {

class Inventory;

class CraftBook : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "CraftBook";

    std::vector<CraftBookItems> RecipeBook;

    template <class V> void Fields(V& v) { v("RecipeBook", RecipeBook); }

    void OnStart() override;

    // The ingredients of the first recipe for MadeCraft, as the book's own
    // records; empty when there is none.
    std::vector<const InventoryItem*> GetRecipe(CraftType MadeCraft) const;
    bool CheckIfMakeable(CraftType ToMake, const Inventory& inventory) const;

    // The recipe that counts for a craft (the first in the list), and its place.
    const CraftBookItems* FirstRecipe(CraftType craft, size_t* index = nullptr) const;
    // What is wrong with recipe `index`, as "ItemsNeeded.1.ItemName names no
    // kind of item"; none when it can be made as written.
    std::optional<std::string> RecipeFault(size_t index) const;
};

} // namespace Tamberworks::Survival
