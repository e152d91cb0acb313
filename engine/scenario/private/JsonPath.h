#pragma once
// Dotted member paths into JSON ("Coins", "PlayersData.0.Name"): the way
// scenario steps name a member of a data file or a behaviour's fields. A part
// made of digits indexes an array; member names that contain a dot cannot be
// named this way.

#include "engine/assets/JsonText.h"

#include <string>
#include <string_view>

namespace engine::scenario {

// The member, or null when some part of the path is missing.
const Json* FindMember(const Json& root, std::string_view path);

// Sets the member, creating the last part when its parent is an object;
// returns why not otherwise (a missing parent, an index out of range).
std::string SetMember(Json& root, std::string_view path, const Json& value);

// A value as a failure message shows it: text quoted, numbers as JSON writes them.
std::string DescribeValue(const Json& value);

} // namespace engine::scenario
