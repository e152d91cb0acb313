#pragma once
// A countdown label's text: whole minutes and seconds, each at least two
// digits ("00:20", "01:15"). Below 0 (or not a number) shows "00:00".

#include <string>

namespace Tamberworks::Survival {

std::string MinutesSeconds(double seconds);

} // namespace Tamberworks::Survival
