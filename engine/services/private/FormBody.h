#pragma once
// The body of a urlencoded form POST: name=value pairs joined by '&', in the
// order given, each name and value percent-encoded (everything but letters,
// digits and "-._~", spaces as %20) by libcurl's escaper.

#include "engine/services/HttpTypes.h"

#include <string>
#include <vector>

namespace engine {

std::string EncodeForm(const std::vector<FormField>& fields);

} // namespace engine
