#pragma once
// Server replies are sometimes logged whole (a refusal, say). Before one is,
// every secret the mediation settings know (the signature and every key) is
// replaced by "***" wherever it appears, and so is every "AdKey" value of a
// reply line in the server's list form, so a key the settings do not hold yet
// cannot reach the log either.

#include <string>
#include <string_view>

namespace Tamberworks::Relay {

std::string MaskSecrets(std::string_view text);

} // namespace Tamberworks::Relay
