#pragma once
// The native video ad: a card like the native ad whose picture is the
// promoted game's video, with a loader shown until the video is prepared.
// When a video ends the view asks the manager for the next native video and
// is rebuilt in place, so native videos play one after another. Displays and
// taps are reported as NATIVE.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/core/Behaviour.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/UiRect.h"

#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsNativeVideo : public engine::Behaviour, public NativeVideoAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsNativeVideo";

    TamberAdData Components;
    engine::Ref<engine::UiRect> NativeObject; // the card the template names, else the root's own rectangle
    engine::Ref<engine::SceneObject> LoaderPanel;
    engine::Ref<TamberAds> _tamberAds;
    engine::Ref<engine::VideoPlayer> player;
    std::string appURL;
    std::string appName;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) {
        v("Components", Components);
        v("NativeObject", NativeObject);
        v("LoaderPanel", LoaderPanel);
    }

    void OnCreate() override;

    void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                  const std::string& videoURL, const std::string& url) override;
    // PosX, PosY: screen pixels from the lower-left corner, where the view's pivot goes.
    void CreateAdWithPosition(TamberAds& tamberAds, float PosX, float PosY, const std::string& name,
                              const std::string& promo, const std::string& videoURL, const std::string& url);
    void ReleaseRenderTarget() override;
    void OpenURL();

private:
    // False when the screen has no room for the ad (nothing shown or counted).
    bool BuildAd(const std::string& name, const std::string& promo, const std::string& url,
                 const std::string& videoURL);
    void OnVideoLoaded(engine::VideoPlayer& source);
    void OnVideoEnded(engine::VideoPlayer& source);
    void SetAppRating();
};

} // namespace Tamberworks::TamberAds
