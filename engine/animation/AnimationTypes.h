#pragma once
// Registers the animation module's component types so scene files can name them.

namespace engine {

void RegisterAnimationTypes();

} // namespace engine
