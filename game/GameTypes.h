#pragma once
// Registers every component type of the game that scene files may name: each
// subsystem's own, then the sample and demo scenes'.

namespace game {

void RegisterGameTypes();

} // namespace game
