/*
 * Builds the refusal texts and finds the words in stored text that would make a reply read as a
 * refusal.
 */
#include "tools/project-server/Refusals.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace project_server {
namespace refusal {

Refusal BadRequest(std::string_view why) {
    return {"Invalid Request: " + std::string(why)};
}

Refusal WrongSignature() {
    return {"Invalid Signature"};
}

Refusal UnknownProject(int32_t id) {
    return {"Invalid Project: there is no project " + std::to_string(id)};
}

Refusal NotOnPlatform(int32_t id, std::string_view platform) {
    return {"Invalid Platform: project " + std::to_string(id) + " is not published on " +
            std::string(platform)};
}

} // namespace refusal

bool CarriesRefusalWord(std::string_view text, std::string_view* word) {
    static constexpr std::array<std::string_view, 6> kWords = {
        "failed", "sorry", "invalid", "mismatch", "no data", "no promo message synced"};
    std::string lower(text);
    // The character goes in as unsigned char because std::tolower is undefined for negative
    // values, which UTF-8 bytes can give where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view candidate : kWords) {
        if (lower.find(candidate) != std::string::npos) {
            // The earliest word in kWords wins, not the earliest in the text: "Sorry, it failed"
            // reports "failed". The view points into the static table, so it outlives the local
            // copy.
            if (word) *word = candidate;
            return true;
        }
    }
    return false;
}

} // namespace project_server
