#pragma once
// The 32 layers a scene object can be on (physics contacts and ray masks read
// them), by number and by name. Scene files may write either; a name that is
// not in the table is an error, so a misspelt layer cannot silently land on 0.
//
// The first few are named for what the game puts on them; the rest are free
// and go by their number ("Layer6" ... "Layer31"). Rays leave "RaysPassThrough"
// out of their default mask.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int LayerCount = 32;

inline constexpr int DefaultLayer = 0;
inline constexpr int GroundLayer = 1;
inline constexpr int PlayerLayer = 2;
inline constexpr int InteractableLayer = 3;
inline constexpr int VolumeLayer = 4;
inline constexpr int RaysPassThroughLayer = 5;

// The layer's name; empty for a number outside 0..31.
std::string_view LayerName(int layer);
// The layer of that name (exact spelling), or none.
std::optional<int> LayerByName(std::string_view name);
// "Default, Ground, ..." for messages that list what is accepted.
std::string NamedLayersList();

} // namespace engine
