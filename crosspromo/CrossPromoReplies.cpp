/*
 * Sorts the server's replies into refusals and data, and reads the data into records through the
 * JSON helper. Classifying and reading are separate calls, and the readers do not test for a
 * refusal themselves.
 */
#include "crosspromo/CrossPromoReplies.h"

#include "kit/JsonHelper.h"
#include "kit/SharedUtils.h"

namespace Tamberworks::TamberAds {

// The refusal test comes first, so a reply that matches both tests counts as Refused.
ProjectListKind ClassifyProjectList(std::string_view text) {
    if (Shared::SharedUtils::HasError_Relay(text)) return ProjectListKind::Refused;
    if (text.find("No Promo Message Synced") != std::string_view::npos)
        return ProjectListKind::NothingToPromote;
    return ProjectListKind::Data;
}

// A plain text replacement, case-sensitive and blind to JSON structure, so an "Id" inside a longer
// word or a value changes too. {"Id":7} becomes {"Project":7}.
std::string RenameIdKeys(std::string_view line) {
    std::string renamed;
    renamed.reserve(line.size());
    size_t from = 0;
    for (size_t at = line.find("Id"); at != std::string_view::npos; at = line.find("Id", from)) {
        renamed.append(line.substr(from, at - from));
        renamed.append("Project");
        // Resumes after the match in the source text, so inserted text is not searched.
        from = at + 2;
    }
    renamed.append(line.substr(from));
    return renamed;
}

std::optional<ProjectList> ReadProjectList(std::string_view text) {
    // Lines break at "\n"; a "\r" before it is white space to the JSON reader.
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view second = text.substr(end + 1);
    // With no second line break, find gives npos and the rest of the text is kept.
    second = second.substr(0, second.find('\n'));
    // Only the first line is renamed; promo rows already use "Project" as their key.
    auto ids = Shared::JsonHelper::FromJson<CrossPromoId>(RenameIdKeys(text.substr(0, end)));
    auto promos = Shared::JsonHelper::FromJson<PromoText>(second);
    if (!ids || !promos) return std::nullopt;
    ProjectList list;
    list.Projects.reserve(ids->size());
    for (const CrossPromoId& id : *ids)
        list.Projects.push_back(id.Project);
    list.Promos = std::move(*promos);
    return list;
}

bool IsCreativeListRefusal(std::string_view text) {
    return Shared::SharedUtils::HasError_Relay(text);
}

std::optional<std::vector<CrossPromoURL>> ReadCreativeList(std::string_view text) {
    return Shared::JsonHelper::FromJson<CrossPromoURL>(text);
}

} // namespace Tamberworks::TamberAds
