#pragma once
// Registers the kit's component types (the fader, the audio controller) so
// scene files may name them.

namespace Tamberworks::Playframe {

void RegisterKitTypes();

} // namespace Tamberworks::Playframe
