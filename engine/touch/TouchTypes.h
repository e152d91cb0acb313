#pragma once
// Registers the touch controls' component types so scene files can name them.

namespace engine {

void RegisterTouchTypes();

} // namespace engine
