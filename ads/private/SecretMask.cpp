/*
 * Masks a text in two passes. The first goes line by line and blanks the "AdKey" values of list
 * rows, whether or not the settings know them. The second replaces the values known to the
 * settings across the whole result. Those values are read afresh on every call, so no state is
 * kept here.
 */
#include "ads/private/SecretMask.h"

#include "ads/RelaySettings.h"
#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"

#include <algorithm>
#include <vector>

namespace Tamberworks::Relay {
namespace {

constexpr std::string_view kMask = "***";
// Shorter values ("0", "1") are not secrets worth hiding and would blank out ordinary words.
constexpr size_t kShortestSecret = 4;

void Collect(std::vector<std::string>& out, const AdIds& ids) {
    for (const std::string* key : {&ids.ISKey, &ids.AdmobAppId, &ids.FBAppId, &ids.GAGameKey,
                                   &ids.GASecretKey, &ids.FPGameId, &ids.FPAPIKey})
        out.push_back(*key);
}

// Gathers copies unfiltered, so empty, short and repeated values may be among them; MaskSecrets
// drops the short ones. A secret setting added later is masked by value only if it is listed here
// or in Collect.
std::vector<std::string> KnownSecrets() {
    const RelaySettings& s = RelaySettings::Instance();
    std::vector<std::string> secrets = {s.UserSignature,
                                        Shared::SharedUtils::Signature,
                                        s.MEDKEY_Google,
                                        s.MEDKEY_Amazon,
                                        s.MEDKEY_Apple,
                                        s.AdmobIDs_Google.AppID,
                                        s.AdmobIDs_Amazon.AppID,
                                        s.AdmobIDs_Apple.AppID,
                                        s.Facebook_AppID,
                                        s.FramePlay_GameID,
                                        s.FramePlay_APIKey,
                                        s.GameAnalyticsIDs_Google.GameKey,
                                        s.GameAnalyticsIDs_Google.SecretKey,
                                        s.GameAnalyticsIDs_Amazon.GameKey,
                                        s.GameAnalyticsIDs_Amazon.SecretKey,
                                        s.GameAnalyticsIDs_Apple.GameKey,
                                        s.GameAnalyticsIDs_Apple.SecretKey};
    Collect(secrets, s.Google_IDs);
    Collect(secrets, s.Amazon_IDs);
    Collect(secrets, s.Apple_IDs);
    return secrets;
}

// A line in the server's list form has its "AdKey" values replaced; any other line is kept.
std::string MaskKeyRows(std::string_view line) {
    auto json = engine::ParseJson(line);
    if (!json || !json->is_object()) return std::string(line);
    auto data = json->find("Data");
    if (data == json->end() || !data->is_array()) return std::string(line);
    for (auto& row : *data) {
        // The contains check matters: indexing with [] would add an "AdKey" to rows that have
        // none.
        if (row.is_object() && row.contains("AdKey")) row["AdKey"] = kMask;
    }
    // The line is written out anew, so its spacing may differ from the input.
    return json->dump();
}

// The secret must not be empty, since an empty one matches at every position and the loop would
// never end. Searching resumes after the inserted mask: with "abcd", "abcdXabcd" becomes
// "***Xabcd", then "***X***".
void ReplaceAll(std::string& text, const std::string& secret) {
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size()))
        text.replace(at, secret.size(), kMask);
}

} // namespace

std::string MaskSecrets(std::string_view text) {
    std::string masked;
    while (true) {
        const size_t end = text.find('\n');
        masked += MaskKeyRows(text.substr(0, end));
        if (end == std::string_view::npos) break;
        masked += '\n';
        text.remove_prefix(end + 1);
    }
    std::vector<std::string> secrets = KnownSecrets();
    // The longest first, so a secret inside another is not masked piecemeal.
    std::sort(secrets.begin(), secrets.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // With "abcd" and "abcdef" both known, the shorter one going first would leave "***ef". The
    // length check also keeps empty settings out of ReplaceAll.
    for (const std::string& secret : secrets) {
        if (secret.size() >= kShortestSecret) ReplaceAll(masked, secret);
    }
    return masked;
}

} // namespace Tamberworks::Relay
