/*
 * Builds the bodies of the two form posts and the address of a creative as plain values, sending
 * nothing and keeping no state. Each form is an ordered list, so the order of the entries is part
 * of the result.
 */
#include "crosspromo/private/CrossPromoProtocol.h"

namespace Tamberworks::TamberAds {

std::vector<engine::FormField>
CrossPromoProtocol::ProjectListForm(int32_t projectId, std::string_view signature, Shared::Platforms platform,
                                    Shared::Brands brand, Shared::ProjectCategory category) {
    return {{"ProjectId", std::to_string(projectId)},
            {"Signature", std::string(signature)},
            {"Platform", Tamberworks::ToString(platform)},
            {"Brand", Tamberworks::ToString(brand)},
            {"Category", Tamberworks::ToString(category)}};
}

std::vector<engine::FormField> CrossPromoProtocol::CreativeListForm(const std::vector<int32_t>& projects,
                                                                    std::string_view signature,
                                                                    Shared::Platforms platform) {
    std::vector<engine::FormField> fields;
    // Three more than the ids, for the fields that follow them.
    fields.reserve(projects.size() + 3);
    // Field numbers start at 1: ids {12, 40} give ProjectId1=12 and ProjectId2=40, with Count=2 at
    // the end.
    for (size_t k = 0; k < projects.size(); ++k)
        fields.push_back({"ProjectId" + std::to_string(k + 1), std::to_string(projects[k])});
    fields.push_back({"Signature", std::string(signature)});
    fields.push_back({"Platform", Tamberworks::ToString(platform)});
    fields.push_back({"Count", std::to_string(projects.size())});
    return fields;
}

std::string CrossPromoProtocol::CreativePath(std::string_view fileLink) {
    // No slash is put between the two parts.
    return std::string(CreativeBasePath) + std::string(fileLink);
}

} // namespace Tamberworks::TamberAds
