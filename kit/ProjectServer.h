#pragma once
// How the game speaks to the maker's project server: the paths under its one
// base address (a setting, never built in), the form each request posts with
// its fields in the order the server reads them, and how its replies are
// judged. Every request is a form POST and every reply is text; a reply that
// carries a word of refusal is an error reply. The cross-promotion requests
// have their own conventions.

#include "kit/AdPlacements.h"
#include "kit/ServerPaths.h"
#include "kit/SharedTypes.h"

#include "engine/base/Status.h"
#include "engine/services/HttpTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::Playframe {

class ProjectServer {
public:
    ProjectServer() = delete;

    static constexpr const char* ProjectPath = ServerPaths::ProjectRecord;
    static constexpr const char* PlacementsPath = ServerPaths::AdPlacements;
    static constexpr const char* MediationPath = ServerPaths::MediationData;

    // The project record's form: "ProjectId", "Signature", "Version", "Platform".
    static std::vector<engine::FormField> ProjectForm(int32_t projectId, std::string_view signature,
                                                      std::string_view version, Shared::Platforms platform);
    // The ad placements' form: "ProjectId", "Signature", "Platform".
    static std::vector<engine::FormField> PlacementsForm(int32_t projectId, std::string_view signature,
                                                         Shared::Platforms platform);
    // The mediation data's form: "Signature", "ProjectId", "Platform".
    static std::vector<engine::FormField> MediationForm(std::string_view signature, int32_t projectId,
                                                        Shared::Platforms platform);

    // Error replies: the project record's says "failed", "sorry", "invalid"
    // or "mismatch" in any case; the placements' the same without "failed".
    static bool IsProjectRefusal(std::string_view reply);
    static bool IsPlacementsRefusal(std::string_view reply);
    // The mediation data's says "Failed" or "Invalid" as written; "No Data"
    // means the server holds none for the project.
    static bool IsMediationRefusal(std::string_view reply);
    static bool HasNoMediationData(std::string_view reply);

    // The placements reply ({"Data": [{"Placement", "PlacementType", "Use"}]})
    // as the settings' list, in the reply's order. All or nothing: a text that
    // is not that shape, a member of the wrong JSON type, or a placement or
    // type that is not an exact enumerator name refuses the whole reply, with
    // a reason (which names the entry, never quotes the reply).
    static engine::Result<std::vector<AdPlacements>> ReadPlacements(std::string_view reply);
};

} // namespace Tamberworks::Playframe
