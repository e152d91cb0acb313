/*
 * Rewrites the objective label as the instruction followed by gathered counts. OnFrame decides
 * whether the label is showing this objective, and Line builds the text from the player's
 * inventory.
 */
#include "survival/ObjectiveProgress.h"

#include "survival/ThePlayer.h"

#include "engine/assets/EnumNames.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Survival {

std::string ObjectiveProgress::Line() const {
    // Only the played character is active.
    const ThePlayer* player = GetWorld().FindFirst<ThePlayer>();
    // Without a player or an inventory the line is still built, with every count at 0.
    const Inventory* bag = player ? player->PlayerInventory.Get() : nullptr;
    std::string line = Instruction;
    const char* separator = ": ";
    for (const InventoryItem& need : Needed) {
        int32_t have = 0;
        if (bag) {
            for (const InventoryItem& stack : bag->items)
                if (stack.ItemName == need.ItemName) have = stack.ItemCount;
        }
        // Capped at the need, so 5 gathered of 3 reads 3/3.
        line += fmt::format("{}{} {}/{}", separator, engine::EnumName(need.ItemName), std::min(have, need.ItemCount),
                            need.ItemCount);
        separator = ", ";
    }
    return line;
}

void ObjectiveProgress::OnFrame(double) {
    auto* text = ObjectiveText.Get();
    // A prefix test, because the label may already hold the line with its counts from an earlier
    // frame. The empty check matters since every text starts with an empty string.
    if (!text || Instruction.empty() || !text->Value.starts_with(Instruction)) return;
    std::string line = Line();
    if (text->Value != line) text->Value = std::move(line);
}

} // namespace Tamberworks::Survival
