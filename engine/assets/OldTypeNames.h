#pragma once
// Scene files written before the engine took its own vocabulary name some
// component types and fields the old way. For one release they still load:
// the reader translates them (and warns once per file) instead of refusing
// the file. Drop the table once the shipped and user scenes are rewritten.

#include "engine/assets/JsonText.h"

#include <string>
#include <string_view>

namespace engine {

// Rewrites `type` and the keys of `fields` in place when `type` is an old
// name; returns true if it did.
bool TranslateOldTypeName(std::string& type, Json& fields);

// The current name of a component type the old way (references name types
// too); the name itself when it is not an old one.
std::string_view CurrentTypeName(std::string_view type);

} // namespace engine
