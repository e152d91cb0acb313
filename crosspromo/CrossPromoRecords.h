#pragma once
// The cross-promotion records: the three kinds of rows the project server
// sends (projects to promote, their promo messages, their creative files),
// the per-project record the manager builds from them, and the two binding
// records an ad view template fills with its UI elements. Server rows are
// plain records: their field names are their JSON keys, unknown keys are
// ignored and missing ones keep the defaults.

#include "kit/SharedTypes.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tamberworks::TamberAds {

// One project to promote (the server's "Id" key reads as "Project").
struct CrossPromoId {
    int32_t Project = 0;
    template <class V> void Fields(V& v) { v("Project", Project); }
};

// One promo message of a project, shown under its application name.
struct PromoText {
    int32_t Project = 0;
    std::string PromoMessage;
    template <class V> void Fields(V& v) {
        v("Project", Project);
        v("PromoMessage", PromoMessage);
    }
};

// One creative file of a project. AdType holds an AdTypes value; only ICON,
// INTERSTITIAL, VIDEO and INTERSTITIALVIDEO rows feed a list.
struct CrossPromoURL {
    std::string Name;
    int32_t Project = 0;
    int32_t AdType = 0;
    std::string FileLink;     // "<project>/<file>", under the creative base path and the cache root
    std::string DownloadLink; // the project's store page
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Project", Project);
        v("AdType", AdType);
        v("FileLink", FileLink);
        v("DownloadLink", DownloadLink);
    }
};

// What the manager knows of one promoted project; its position in the
// manager's list is the project's ad index.
struct AdData {
    int32_t project = 0;
    std::optional<std::vector<std::string>> promoMessage; // absent when the project has none
    std::string name;
    std::string iconFileLink;
    int32_t interstitialFileCounter = -1;
    std::vector<std::string> interstitialFileLink;
    int32_t videoFileCounter = -1;
    std::vector<std::string> videoFileLink;
    int32_t interstitialVideoCounter = -1;
    std::vector<std::string> interstitialVideoLink;
    std::string downloadLink;
};

// The UI elements of an ad view (wired in the view's template).
struct TamberAdData {
    engine::Ref<engine::TextLabel> Name;
    engine::Ref<engine::TextLabel> PromoText;
    engine::Ref<engine::TextureImage> Icon;
    engine::Ref<engine::TextureImage> AdBG;
    engine::Ref<engine::TextureImage> AdImage; // main picture, or the video surface
    engine::Ref<engine::Image> RateStarsFill;
    engine::Ref<engine::TextLabel> RateStarsValue;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Image> CloseFill; // close countdown
    engine::Ref<engine::Button> DownloadBtn;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("PromoText", PromoText);
        v("Icon", Icon);
        v("AdBG", AdBG);
        v("AdImage", AdImage);
        v("RateStarsFill", RateStarsFill);
        v("RateStarsValue", RateStarsValue);
        v("CloseBtn", CloseBtn);
        v("CloseFill", CloseFill);
        v("DownloadBtn", DownloadBtn);
    }
};

// The UI elements of the icon ad's view.
struct IconData {
    engine::Ref<engine::TextLabel> Name;
    engine::Ref<engine::TextureImage> Icon;
    engine::Ref<engine::Image> RateStarsFill;
    engine::Ref<engine::TextLabel> RateStarsValue;
    engine::Ref<engine::Button> DownloadBtn;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Icon", Icon);
        v("RateStarsFill", RateStarsFill);
        v("RateStarsValue", RateStarsValue);
        v("DownloadBtn", DownloadBtn);
    }
};

} // namespace Tamberworks::TamberAds
