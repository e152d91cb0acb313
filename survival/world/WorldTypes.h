#pragma once
// Registers the world-dressing behaviours (terrain, scatters, surfaces) by
// their scene names.

namespace Tamberworks::World {

void RegisterWorldTypes();

} // namespace Tamberworks::World
