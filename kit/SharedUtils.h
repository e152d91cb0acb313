#pragma once
// The project identity every subsystem reads, the two families of log
// functions, and the checks that judge the maker's server replies by their
// words of refusal. The identity holds defaults until the kit settings copy
// the project's values in (when the game manager is first created); until
// then the log functions are silent.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tamberworks::Shared {

class SharedUtils {
public:
    static inline int32_t ProjectID = -1;
    static inline std::string Signature;
    static inline bool EnableLogs = false;
    static inline bool TestAds = false;
    static inline Brands Brand = Brands::EmberpeakGames;
    static inline Platforms Platform = Platforms::Google;
    static inline ProjectCategory Category = ProjectCategory::Action;
    static inline Orientation GameOrientation = Orientation::Landscape;

    static int32_t GetProjectId() { return ProjectID; }

    // Framework lines ("Playframe: " + message), written only while EnableLogs
    // is on, all at information level: the variant names record intent only.
    static void ShowMessage_PFK(std::string_view message);
    static void ShowWarning_PFK(std::string_view message);
    static void ShowError_PFK(std::string_view message);
    // Mediation and cross-promotion lines ("AdRelayKit: " + message), likewise.
    static void ShowMessage_Relay(std::string_view message);
    static void ShowWarning_Relay(std::string_view message);
    static void ShowError_Relay(std::string_view message);

    // A framework reply is refused when it says "sorry", "invalid" or
    // "mismatch", or (unless `ignore`) "failed", in any letter case.
    static bool HasError_PFK(std::string_view query, bool ignore);
    // A cross-promotion reply is refused when it says any of the four words.
    static bool HasError_Relay(std::string_view query);

    // A server's words (a reply, a status line, a reason built from either)
    // as they may be logged: every secret they repeat is masked. The kit
    // knows only the signature; the advertising subsystem installs the mask
    // that knows every key of the mediation settings too.
    using ReplyMask = std::string (*)(std::string_view reply);
    static std::string MaskReply(std::string_view reply);
    static void SetReplyMask(ReplyMask mask) { replyMask_ = mask; }

    // The editor-side project-meta file: <parent of the data folder>/ProjectSettings/ProjectMeta.asset.
    static std::string GetSavePath();
    // The parsed project-meta file, or none when it does not exist (always, on a device).
    static std::optional<ProjectMeta> GetMeta();

    // Back to the values a fresh process starts with.
    static void ResetToDefaults();

private:
    static inline ReplyMask replyMask_ = nullptr;
};

} // namespace Tamberworks::Shared
