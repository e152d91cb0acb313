/*
 * Rewrites old component type and field names through two constant tables, one for renamed types
 * and one for types that only had fields renamed. Both are searched in order with exact spelling,
 * and the first matching entry settles the answer.
 */
#include "engine/assets/OldTypeNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace engine {
namespace {

struct OldType {
    std::string_view Old;
    std::string_view New;
    // Field renames of this type (old, new); fields not listed kept their names.
    std::array<std::pair<std::string_view, std::string_view>, 5> Fields;
};

constexpr OldType OldTypes[] = {
    {"RectTransform",
     "UiRect",
     {{{"AnchorMin", "AnchorLow"},
       {"AnchorMax", "AnchorHigh"},
       {"AnchoredPosition", "PivotOffset"},
       {"SizeDelta", "SizeOverAnchors"}}}},
    {"Text", "TextLabel", {{{"RaycastTarget", "CatchesTaps"}}}},
    {"MeshRenderer", "MeshDrawer", {}},
    {"InstancedMeshRenderer", "InstancedMeshDrawer", {}},
};

// Types that kept their name but had fields renamed.
constexpr OldType OldFields[] = {
    {"Canvas", "Canvas", {{{"ReferenceResolution", "DesignSize"}, {"Match", "WidthHeightBlend"}}}},
    {"Image", "Image", {{{"RaycastTarget", "CatchesTaps"}}}},
    {"RawImage", "RawImage", {{{"RaycastTarget", "CatchesTaps"}}}},
    {"AudioSource", "AudioSource", {{{"PlayOnAwake", "PlayOnCreate"}}}},
};

bool RenameFields(const OldType& entry, Json& fields) {
    bool changed = false;
    for (const auto& [oldName, newName] : entry.Fields) {
        // Each entry has five slots; the unused ones hold empty names and are skipped.
        if (oldName.empty() || !fields.is_object()) continue;
        auto it = fields.find(oldName);
        // When both spellings are present, the new one wins and the old key stays in the object.
        if (it == fields.end() || fields.contains(newName)) continue;
        fields[std::string(newName)] = std::move(*it);
        fields.erase(std::string(oldName));
        changed = true;
    }
    return changed;
}

} // namespace

bool TranslateOldTypeName(std::string& type, Json& fields) {
    for (const auto& entry : OldTypes) {
        if (type != entry.Old) continue;
        type = entry.New;
        // The type itself has changed, so the answer is true even when no field needed renaming.
        RenameFields(entry, fields);
        return true;
    }
    for (const auto& entry : OldFields) {
        // Here only a renamed key counts: a "Canvas" whose one field is already "DesignSize" gives
        // false.
        if (type == entry.Old) return RenameFields(entry, fields);
    }
    return false;
}

// The result views either the constant table or the caller's own text, so it must not outlive the
// argument.
std::string_view CurrentTypeName(std::string_view type) {
    for (const auto& entry : OldTypes) {
        if (type == entry.Old) return entry.New;
    }
    return type;
}

} // namespace engine
