#pragma once
// Registers every component type that scene files may name.

namespace game {

void RegisterGameTypes();

} // namespace game
