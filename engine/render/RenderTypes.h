#pragma once
// Registers the render components so scene files can name them.

namespace engine {

void RegisterRenderTypes();

} // namespace engine
