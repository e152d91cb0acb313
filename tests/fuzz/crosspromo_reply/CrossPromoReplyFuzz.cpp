// Fuzz target for the project server's two cross-promotion answers: the
// project list (classified, "Id" renamed, two lines of rows read) and the
// creative list, and for every link a row carries, the cache's link rule.
// The promises checked: nothing reads past the text; renaming leaves no
// "Id"; a link accepted as safe resolves to a file two segments inside the
// cache root (the project's folder, then the file), no segment a parent, the
// current folder or empty, with no backslash or NUL. Dots inside a name
// ("2/2...O") are a sound name, not a parent segment.

#include "crosspromo/CreativeCache.h"
#include "crosspromo/CrossPromoReplies.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

void Check(bool promise) {
    if (!promise) __builtin_trap();
}

void CheckLink(const std::string& link) {
    using Tamberworks::TamberAds::CreativeCache;
    const std::filesystem::path root("/cache-root");
    const CreativeCache cache(root);
    const auto path = cache.ResolveLink(link);
    if (!path) return;
    Check(link.find('\\') == std::string::npos && link.find('\0') == std::string::npos);
    const std::filesystem::path inside = path->lexically_relative(root);
    int segments = 0;
    for (const auto& segment : inside) {
        Check(!segment.empty() && segment != ".." && segment != ".");
        ++segments;
    }
    Check(segments == 2);
    Check(path->lexically_normal() == root / inside);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Tamberworks::TamberAds;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ClassifyProjectList(text);
    const std::string renamed = RenameIdKeys(text);
    Check(renamed.find("Id") == std::string::npos); // no joint of pieces can spell it again
    if (auto list = ReadProjectList(text)) {
        for (const PromoText& promo : list->Promos)
            CheckLink(promo.PromoMessage);
    }
    IsCreativeListRefusal(text);
    if (auto rows = ReadCreativeList(text)) {
        for (const CrossPromoURL& row : *rows)
            CheckLink(row.FileLink);
    }
    CheckLink(std::string(text));
    return 0;
}
