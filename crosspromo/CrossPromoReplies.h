#pragma once
// The project server's two cross-promotion answers, judged and read.
//
// The project list is refused by the cross-promotion error test (the words
// "failed", "sorry", "invalid", "mismatch" in any case), says there is
// nothing to promote with "No Promo Message Synced" anywhere in it, and is
// otherwise two lines: the projects ({"Data":[{"Id":..}]}, read as
// CrossPromoId after every "Id" of the line is renamed "Project") and their
// promo messages ({"Data":[PromoText..]}). Further lines are ignored.
//
// The creative list is refused by the same test and is otherwise one wrapped
// list of CrossPromoURL rows.

#include "crosspromo/CrossPromoRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tamberworks::TamberAds {

enum class ProjectListKind { Refused, NothingToPromote, Data };

struct ProjectList {
    std::vector<int32_t> Projects; // in promotion order
    std::vector<PromoText> Promos;
};

ProjectListKind ClassifyProjectList(std::string_view text);
// Line 1 with every "Id" renamed "Project" (the server's key for the id).
std::string RenameIdKeys(std::string_view line);
// Both lines read, or none when there are fewer than two lines or either is
// not a wrapped list. Classify first: this reads any text.
std::optional<ProjectList> ReadProjectList(std::string_view text);

bool IsCreativeListRefusal(std::string_view text);
// The rows, or none when the text is not a wrapped list.
std::optional<std::vector<CrossPromoURL>> ReadCreativeList(std::string_view text);

} // namespace Tamberworks::TamberAds
