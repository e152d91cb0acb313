#pragma once
// Registers the survival gameplay's component types.

namespace Tamberworks::Survival {

void RegisterSurvivalTypes();

} // namespace Tamberworks::Survival
