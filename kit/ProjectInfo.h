/*
 * Defines a plain value record that a visitor can walk through Fields, member by member under
 * fixed names, and that compares by value.
 */
#pragma once
// The project's identity on one store platform.

#include "kit/SharedTypes.h"

#include <cstdint>
#include <string>

namespace Tamberworks::Playframe {

struct ProjectInfo {
    std::string ProjectName;
    Shared::Brands Brand = Shared::Brands::EmberpeakGames;
    Shared::ProjectCategory Category = Shared::ProjectCategory::Action;
    std::string BundleIdentifier;
    std::string Version;
    int32_t BuildCode = 0;

    ProjectInfo() = default;
    // Version stays empty and BuildCode stays 0 after this constructor, so a caller that needs
    // them sets them afterwards.
    ProjectInfo(std::string projectName, Shared::Brands brand, Shared::ProjectCategory category,
                std::string bundleIdentifier)
        : ProjectName(std::move(projectName)), Brand(brand), Category(category),
          BundleIdentifier(std::move(bundleIdentifier)) {}

    template <class V> void Fields(V& v) {
        v("ProjectName", ProjectName);
        v("Brand", Brand);
        v("Category", Category);
        v("BundleIdentifier", BundleIdentifier);
        v("Version", Version);
        v("BuildCode", BuildCode);
    }
    // Compares all six members, so two records that differ only in BuildCode are unequal.
    bool operator==(const ProjectInfo&) const = default;
};

} // namespace Tamberworks::Playframe
