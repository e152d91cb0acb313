#pragma once
// Registers the cross-promotion component types with the engine.

namespace Tamberworks::TamberAds {

void RegisterCrossPromoTypes();

} // namespace Tamberworks::TamberAds
