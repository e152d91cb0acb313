#pragma once
// Registers the seven cross-promotion view types, so their templates can name them.

namespace Tamberworks::TamberAds {

void RegisterCrossPromoViewTypes();

} // namespace Tamberworks::TamberAds
