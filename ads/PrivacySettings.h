#pragma once
// Where the consent flow looks things up: the host of the region lookup (its
// path, "getconfig/pubvendors", is fixed) and each brand's privacy-policy and
// terms-of-service addresses. Loaded once per run from
// "Tamberworks/AdRelay/Privacy/PrivacySettings" (defaults, all empty, when
// missing); a QA run may point the lookup elsewhere (--eea-lookup).

#include "kit/SharedTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamberworks::Relay {

struct BrandLinks {
    Shared::Brands Brand = Shared::Brands::EmberpeakGames;
    std::string PrivacyPolicy;
    std::string TermsOfService;
    template <class V> void Fields(V& v) {
        v("Brand", Brand);
        v("PrivacyPolicy", PrivacyPolicy);
        v("TermsOfService", TermsOfService);
    }
};

class PrivacySettings {
public:
    static constexpr const char* ResourcePath = "Tamberworks/AdRelay/Privacy/PrivacySettings";
    static constexpr const char* LookupPath = "getconfig/pubvendors";

    std::string EEALookupHost; // scheme and host, http or https
    std::vector<BrandLinks> Links;

    template <class V> void Fields(V& v) {
        v("EEALookupHost", EEALookupHost);
        v("Links", Links);
    }

    static PrivacySettings& Instance();
    static void ResetInstance();

    // The lookup's whole address; empty while no host is set.
    static std::string LookupUrl();
    // The brand's links, or none for a brand without an entry.
    static std::optional<BrandLinks> LinksOf(Shared::Brands brand);

private:
    static inline std::unique_ptr<PrivacySettings> instance_;
};

} // namespace Tamberworks::Relay
