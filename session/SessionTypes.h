#pragma once
// Registers the game session's component types (the level controller).

namespace Tamberworks::Playframe {

void RegisterSessionTypes();

} // namespace Tamberworks::Playframe
