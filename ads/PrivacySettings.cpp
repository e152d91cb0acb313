/*
 * Loads the privacy record at first use, keeps it until it is reset, and answers from it with the
 * region lookup's address or a brand's links.
 */
#include "ads/PrivacySettings.h"

#include "kit/SettingsRecord.h"

namespace Tamberworks::Relay {

PrivacySettings& PrivacySettings::Instance() {
    if (!instance_) instance_ = Shared::LoadSettingsRecord<PrivacySettings>(ResourcePath);
    return *instance_;
}

void PrivacySettings::ResetInstance() {
    instance_.reset();
}

std::string PrivacySettings::LookupUrl() {
    std::string host = Instance().EEALookupHost;
    if (host.empty()) return {};
    // A host stored with or without its closing slash gives the same address.
    if (host.back() != '/') host += '/';
    return host + LookupPath;
}

std::optional<BrandLinks> PrivacySettings::LinksOf(Shared::Brands brand) {
    // The first entry wins when a brand is listed twice.
    for (const BrandLinks& links : Instance().Links) {
        if (links.Brand == brand) return links;
    }
    return std::nullopt;
}

} // namespace Tamberworks::Relay
