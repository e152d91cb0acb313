#pragma once
// Registers the audio model's component types so scene files can name them.

namespace engine {

void RegisterMediaTypes();

} // namespace engine
