#pragma once
// The checked fields of each request. Anything malformed, missing or given
// twice is refused with the field named, before the store is asked.

#include "tools/project-server/Refusals.h"
#include "tools/project-server/RequestForm.h"
#include "tools/project-server/StoreRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace project_server {

// "ProjectId", "Signature", "Platform" (the project record also sends a
// "Version", which the server has no use for).
struct ProjectRequest {
    int32_t ProjectId = 0;
    std::string Signature;
    Platforms Platform = Platforms::Google;
};

// The promoted-projects request adds the asking game's brand and category.
struct PromotedListRequest {
    ProjectRequest Project;
    Tamberworks::Shared::Brands Brand = Tamberworks::Shared::Brands::EmberpeakGames;
    Tamberworks::Shared::ProjectCategory Category = Tamberworks::Shared::ProjectCategory::Action;
};

// The creative-list request: "ProjectId1" .. "ProjectId<Count>", "Signature",
// "Platform", "Count". It names no asking project.
struct CreativeListRequest {
    std::vector<int32_t> Games;
    std::string Signature;
    Platforms Platform = Platforms::Google;
};

// More promoted games than any catalogue holds: a bigger Count is refused
// rather than walked.
inline constexpr int32_t kMaxCreativeListCount = 1000;

Checked<ProjectRequest> ReadProjectRequest(const RequestForm& form);
Checked<PromotedListRequest> ReadPromotedListRequest(const RequestForm& form);
Checked<CreativeListRequest> ReadCreativeListRequest(const RequestForm& form);

// A decimal 32-bit integer: an optional "-", digits, nothing else.
bool ParseDecimal(std::string_view text, int32_t& value);

} // namespace project_server
