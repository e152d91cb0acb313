#pragma once
// Registers the physics component types so scene files can name them.

namespace engine {

void RegisterPhysicsTypes();

} // namespace engine
