#pragma once
// How the game asks the project server for cross-promotion: the two form
// posts (fields in the order the server reads them) and the address of a
// creative file. Enumerations travel by name, numbers in decimal.

#include "kit/ServerPaths.h"
#include "kit/SharedTypes.h"

#include "engine/services/HttpTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::TamberAds {

class CrossPromoProtocol {
public:
    CrossPromoProtocol() = delete;

    static constexpr const char* ProjectListPath = Playframe::ServerPaths::PromotedProjects;
    static constexpr const char* CreativeListPath = Playframe::ServerPaths::CreativeList;
    static constexpr const char* CreativeBasePath = Playframe::ServerPaths::CreativeFiles;

    // "ProjectId", "Signature", "Platform", "Brand", "Category".
    static std::vector<engine::FormField> ProjectListForm(int32_t projectId, std::string_view signature,
                                                          Shared::Platforms platform, Shared::Brands brand,
                                                          Shared::ProjectCategory category);
    // "ProjectId1".."ProjectIdN" (the ids in list order), "Signature", "Platform", "Count" (N).
    static std::vector<engine::FormField> CreativeListForm(const std::vector<int32_t>& projects,
                                                           std::string_view signature,
                                                           Shared::Platforms platform);
    // The creative base path with the link appended unchanged (callers pass
    // only links that passed CreativeCache::ResolveLink).
    static std::string CreativePath(std::string_view fileLink);
};

} // namespace Tamberworks::TamberAds
