#pragma once
// The game in a window: the SDL window, the renderer drawing in the frame's
// render phase, sound through SDL_mixer, and the real clock. A run that must
// be reproducible (--screenshot, --scenario) steps the simulated clock
// instead, so its frames are the same however fast the machine draws.

#include "game/CommandLine.h"

namespace game {

int RunWindowed(const CommandLine& commandLine, const std::filesystem::path& assets);

} // namespace game
