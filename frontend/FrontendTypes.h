#pragma once
// Registers the front end's component types.

namespace Tamberworks::Playframe {

void RegisterFrontendTypes();

} // namespace Tamberworks::Playframe
