#pragma once
// Registers the core's own component types so scene files can name them.

namespace engine {

void RegisterCoreTypes();

} // namespace engine
