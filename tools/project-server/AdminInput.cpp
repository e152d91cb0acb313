/*
 * Turns short typed arguments into records and enum values, and checks the texts that travel with
 * them. The argument parsers cut their input from left to right with Before, then hand the pieces
 * to Integer, NameOf or CheckReplyText. Each piece is checked before the finished record is
 * returned, so a caller gets a complete record or an AdminError, never a half-filled one. The
 * string views point into the caller's text, and the records keep their own copies.
 */
#include "tools/project-server/AdminInput.h"

#include "tools/project-server/Refusals.h"
#include "tools/project-server/RequestChecks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace project_server {
namespace {

// Splits at the first separator. The view is taken by value, so a caller may pass the same
// variable as text and rest: "4:2:20" returns "4" and leaves "2:20". Without a separator the whole
// text is returned and rest is emptied, so a missing separator and a trailing one look alike to
// the caller.
std::string_view Before(std::string_view text, char separator, std::string_view& rest) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) {
        rest = {};
        return text;
    }
    rest = text.substr(at + 1);
    return text.substr(0, at);
}

// Both bounds are inclusive, and the message quotes them together with the rejected text.
int32_t Integer(std::string_view text, std::string_view what, int32_t low, int32_t high) {
    int32_t value = 0;
    if (!ParseDecimal(text, value) || value < low || value > high)
        throw AdminError(std::string(what) + " must be a number from " + std::to_string(low) + " to " +
                         std::to_string(high) + ", not '" + std::string(text) + "'");
    return value;
}

// The error lists the names held in EnumNames, so the message follows the enum without a second
// list to maintain here.
template <class E> E NameOf(std::string_view text, std::string_view what) {
    auto value = Tamberworks::TryParse<E>(text);
    if (!value) {
        std::string known;
        for (const auto& [v, name] : engine::EnumNames<E>::Values)
            known += (known.empty() ? "" : ", ") + std::string(name);
        throw AdminError("'" + std::string(text) + "' is not a " + std::string(what) + " (one of " + known +
                         ")");
    }
    return *value;
}

} // namespace

Platforms ParsePlatformName(std::string_view text) {
    return NameOf<Platforms>(text, "platform");
}

AdTypes ParseAdTypeName(std::string_view text) {
    return NameOf<AdTypes>(text, "creative type");
}

PlacementEntry ParsePlacementArgument(std::string_view text) {
    std::string_view rest;
    const std::string_view name = Before(text, '=', rest);
    // Covers a missing '=' as well as nothing after it, since Before leaves rest empty in both
    // cases.
    if (rest.empty())
        throw AdminError("a placement is NAME=TYPE[:USE], e.g. MainMenu=Both, not '" + std::string(text) +
                         "'");
    std::string_view use;
    const std::string_view type = Before(rest, ':', use);
    PlacementEntry placement;
    placement.Placement = NameOf<PlacementNames>(name, "placement");
    placement.Type = NameOf<PlacementTypes>(type, "placement type");
    // Use defaults to 1 just when there is no colon at all. "LevelFailed=Network:" has a colon
    // with nothing behind it, so the empty text goes to Integer instead of quietly becoming 1.
    placement.Use = use.empty() && rest.find(':') == std::string_view::npos ? 1 : Integer(use, "Use", 0, 1);
    return placement;
}

BannerRow ParseBannerArgument(std::string_view text) {
    std::string_view rest;
    BannerRow row;
    row.Platform = ParsePlatformName(Before(text, ':', rest));
    // For "Google:4:2:20" rest is "4:2:20" here, "2:20" on the next line and "20" after it, which
    // is then read as the seconds.
    row.BannerSize = Integer(Before(rest, ':', rest), "the banner size", 1, 4);
    row.BannerPosition = Integer(Before(rest, ':', rest), "the banner position", 1, 2);
    const std::string timer(rest);
    double seconds = 0;
    auto [end, error] = std::from_chars(timer.data(), timer.data() + timer.size(), seconds);
    // The end check refuses trailing text such as "20s" or a fifth field. from_chars also accepts
    // "inf" and "nan", hence the separate test for a finite number.
    if (timer.empty() || error != std::errc() || end != timer.data() + timer.size() ||
        !std::isfinite(seconds) || seconds < 0 || seconds > 3600)
        throw AdminError(
            "a banner row is PLATFORM:SIZE:POSITION:SECONDS with 0 to 3600 seconds, e.g. Google:4:2:20");
    row.AdTimer = seconds;
    return row;
}

KeyRow ParseKeyArgument(std::string_view text) {
    static constexpr std::array<std::string_view, 7> kNetworks = {
        "ISKey", "AdmobAppId", "FBAppId", "GAGameKey", "GASecretKey", "FPGameId", "FPAPIKey"};
    std::string_view rest;
    KeyRow row;
    row.Platform = ParsePlatformName(Before(text, ':', rest));
    // Nothing is split after this second colon, so "Google:ISKey:a:b" keeps "a:b" as the key.
    const std::string_view network = Before(rest, ':', rest);
    if (std::find(kNetworks.begin(), kNetworks.end(), network) == kNetworks.end())
        throw AdminError(
            "'" + std::string(network) +
            "' is not a key name (ISKey, AdmobAppId, FBAppId, GAGameKey, GASecretKey, FPGameId, FPAPIKey)");
    row.Network = std::string(network);
    CheckReplyText("the key", rest, 500);
    row.AdKey = std::string(rest);
    return row;
}

std::pair<Platforms, std::string> ParseStoreLinkArgument(std::string_view text) {
    std::string_view link;
    // The split is at the first '=', so a link may hold further ones, for instance in its query
    // part.
    const Platforms platform = ParsePlatformName(Before(text, '=', link));
    CheckReplyText("the store link", link, 500);
    if (link.find_first_of(" \t") != std::string_view::npos) throw AdminError("a store link has no spaces");
    return {platform, std::string(link)};
}

void CheckReplyText(std::string_view what, std::string_view text, size_t maxLength) {
    if (text.empty()) throw AdminError(std::string(what) + " is empty");
    if (text.size() > maxLength)
        throw AdminError(std::string(what) + " is longer than " + std::to_string(maxLength) + " bytes");
    // Read as unsigned: the bytes of multi-byte UTF-8 characters are 0x80 and above, and as signed
    // chars they would be negative and refused as control characters.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f)
            throw AdminError(std::string(what) + " holds a control character or a line break");
    }
    // The JSON text is thrown away. With its default settings dump() throws on invalid UTF-8,
    // which makes it the encoding check.
    try {
        (void)nlohmann::json(std::string(text)).dump();
    } catch (const nlohmann::json::exception&) {
        throw AdminError(std::string(what) + " is not valid UTF-8 text");
    }
    std::string_view word;
    if (CarriesRefusalWord(text, &word))
        throw AdminError(std::string(what) + " holds \"" + std::string(word) +
                         "\", which the game reads as a refused reply: reword it");
}

// Lighter than CheckReplyText: an empty name passes, and neither the encoding nor refusal words
// are looked at.
void CheckProjectName(std::string_view text) {
    if (text.size() > 200) throw AdminError("the project name is longer than 200 bytes");
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) throw AdminError("the project name holds a control character");
    }
}

// Lengths 35 and 55 themselves pass. The message gives the length found and does not repeat the
// signature.
void CheckSignature(std::string_view signature) {
    if (signature.size() < 35 || signature.size() > 55)
        throw AdminError("a signature has 35 to 55 characters (this one has " +
                         std::to_string(signature.size()) + ")");
    for (unsigned char c : signature) {
        if (c <= 0x20 || c >= 0x7f) throw AdminError("a signature holds only visible characters, no spaces");
    }
}

} // namespace project_server
