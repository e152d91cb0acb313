#pragma once
// Registers the media module's component types (sound and video) so scene
// files can name them.

namespace engine {

void RegisterMediaTypes();

} // namespace engine
