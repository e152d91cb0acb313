#pragma once
// Reading what an admin types: placements, banner rows, keys and store links
// in their short command-line forms, and the checks every stored text passes.
// All of these throw AdminError with a message that names the bad part.

#include "tools/project-server/StoreRecords.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace project_server {

class AdminError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "MainMenu=Both" or "LevelFailed=Network:0" (the number is Use; 1 by default).
PlacementEntry ParsePlacementArgument(std::string_view text);
// "Google:4:2:20": platform, banner size (1-4), position (1 top, 2 bottom), seconds between interstitials.
BannerRow ParseBannerArgument(std::string_view text);
// "Google:ISKey:VALUE" (the value may hold colons).
KeyRow ParseKeyArgument(std::string_view text);
// "Google=https://..."
std::pair<Platforms, std::string> ParseStoreLinkArgument(std::string_view text);

Platforms ParsePlatformName(std::string_view text);
AdTypes ParseAdTypeName(std::string_view text);

// A text that goes out in replies (promo texts, names, links, keys): one line
// of valid UTF-8 without control characters, and none of the words that
// would make the game read the whole reply as a refusal or as "no data".
void CheckReplyText(std::string_view what, std::string_view text, size_t maxLength = 1000);
// A project's own name, shown only by the admin listing.
void CheckProjectName(std::string_view text);
// What a game's settings accept: 35 to 55 visible characters, no spaces.
void CheckSignature(std::string_view signature);

} // namespace project_server
