/*
 * Swaps the icon's picture, or does nothing when ItemSprite refers to no image.
 */
#include "survival/InventoryIcon.h"

namespace Tamberworks::Survival {

void InventoryIcon::SetSprite(std::shared_ptr<const engine::Texture> sprite) {
    if (auto* image = ItemSprite.Get()) image->Sprite = std::move(sprite);
}

} // namespace Tamberworks::Survival
