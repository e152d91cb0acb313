#pragma once
// Registers the UI model's component types so scene files can name them.

namespace engine {

void RegisterUiTypes();

} // namespace engine
