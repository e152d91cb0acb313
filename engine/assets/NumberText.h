#pragma once
// Decimal text to and from floating-point numbers without the C++17
// floating-point to_chars/from_chars, which the browser build's standard
// library (libc++ 13) lacks. Both builds use these, so a record or a script
// reads and writes the same numbers on each.
//
// Reading follows from_chars' general format exactly: an optional '-', digits
// with an optional '.', an optional exponent; no leading space, no '+', no
// hex. "inf", "infinity" and "nan" (any case) read as such; callers that want
// finite numbers check. A value beyond the type's range (either way) is refused.
// The whole text must be the number.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<double> ParseDecimalDouble(std::string_view text);
std::optional<float> ParseDecimalFloat(std::string_view text);

// The shortest text that reads back as the same float (the same digits as
// to_chars' shortest form).
std::string ShortestText(float value);

} // namespace engine
