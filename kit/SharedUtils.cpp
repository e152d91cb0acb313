/*
 * Writes prefixed log lines, searches server replies for words of refusal, masks secrets in text
 * bound for the log, and reads the project-meta file. The static identity fields steer part of
 * this: EnableLogs gates every line that goes through Write, and Signature is what MaskReply hides
 * when no other mask is installed.
 */
#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/EngineServices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Tamberworks::Shared {
namespace {

void Write(std::string_view prefix, std::string_view message) {
    if (!SharedUtils::EnableLogs) return;
    std::string line;
    line.reserve(prefix.size() + message.size());
    line.append(prefix).append(message);
    engine::Log::Info(line);
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool Contains(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

} // namespace

void SharedUtils::ShowMessage_PFK(std::string_view message) {
    Write("Playframe: ", message);
}
void SharedUtils::ShowWarning_PFK(std::string_view message) {
    Write("Playframe: ", message);
}
void SharedUtils::ShowError_PFK(std::string_view message) {
    Write("Playframe: ", message);
}
void SharedUtils::ShowMessage_Relay(std::string_view message) {
    Write("AdRelayKit: ", message);
}
void SharedUtils::ShowWarning_Relay(std::string_view message) {
    Write("AdRelayKit: ", message);
}
void SharedUtils::ShowError_Relay(std::string_view message) {
    Write("AdRelayKit: ", message);
}

bool SharedUtils::HasError_PFK(std::string_view query, bool ignore) {
    const std::string text = Lower(query);
    // Words also match inside longer ones, so "Invalidated" counts as "invalid". With `ignore`
    // set, "Request failed" passes but "Sorry, failed" is still refused.
    if (!ignore && Contains(text, "failed")) return true;
    return Contains(text, "sorry") || Contains(text, "invalid") || Contains(text, "mismatch");
}

bool SharedUtils::HasError_Relay(std::string_view query) {
    const std::string text = Lower(query);
    return Contains(text, "failed") || Contains(text, "sorry") || Contains(text, "invalid") ||
           Contains(text, "mismatch");
}

std::string SharedUtils::MaskReply(std::string_view reply) {
    // An installed mask replaces the loop below entirely, so it has to hide the signature itself.
    if (replyMask_) return replyMask_(reply);
    std::string masked(reply);
    // As short a signature as a few letters would blank ordinary words out; none is that short.
    if (Signature.size() < 4) return masked;
    // The search resumes after the three asterisks just written. With the signature "abcd",
    // "x=abcd;" becomes "x=***;" and the search goes on at index 5, the semicolon.
    for (size_t at = masked.find(Signature); at != std::string::npos; at = masked.find(Signature, at + 3))
        masked.replace(at, Signature.size(), "***");
    return masked;
}

std::string SharedUtils::GetSavePath() {
    std::filesystem::path dataFolder;
    if (auto* world = engine::World::Current()) dataFolder = world->GetServices().App().DataFolder;
    // A data folder of "/game/Data" gives "/game/ProjectSettings/ProjectMeta.asset".
    const std::string settingsFolder = dataFolder.parent_path().string() + "/ProjectSettings";
    return (std::filesystem::path(settingsFolder) / "ProjectMeta.asset").string();
}

std::optional<ProjectMeta> SharedUtils::GetMeta() {
    const std::filesystem::path file = GetSavePath();
    std::error_code ec;
    // Passing an error code makes a failed file query count as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    ProjectMeta meta;
    if (auto text = engine::ReadFileText(file)) {
        if (const engine::Status read = engine::ReadRecord(*text, meta); !read)
            ShowError_PFK("Project meta: " + read.Reason());
    }
    // A result with a value shows only that the file exists: if its text could not be read, the
    // record still holds its defaults.
    return meta;
}

// These values repeat the initialisers in the class, so change both together.
void SharedUtils::ResetToDefaults() {
    ProjectID = -1;
    Signature.clear();
    EnableLogs = false;
    TestAds = false;
    Brand = Brands::EmberpeakGames;
    Platform = Platforms::Google;
    Category = ProjectCategory::Action;
    GameOrientation = Orientation::Landscape;
}

} // namespace Tamberworks::Shared
