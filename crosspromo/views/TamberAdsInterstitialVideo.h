#pragma once
// The video interstitial: the promoted game's video over the screen with its
// icon, name, promo text, rating and the seconds left. A loader shows until
// the video is prepared. The close button appears 5 seconds of real time after
// playback starts; when the video ends its still replaces it and a replay
// button is offered. Closing restarts the wrapper's interstitial interval,
// releases the video's pictures and removes the view.
//
// The close button stays reachable whatever the video does: the countdown
// goes on to 5 seconds after a video shorter than that has ended, and a video
// that has not started playing 5 seconds after the view was built (it never
// prepares, or fails to) gets the close button then, its loader still shown.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoRecords.h"

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/TextLabel.h"

#include <memory>
#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsInterstitialVideo : public engine::Behaviour, public InterstitialVideoAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsInterstitialVideo";
    static constexpr float CloseDelaySeconds = 5.0f;

    TamberAdData Components;
    engine::Ref<engine::SceneObject> LoaderPanel;
    engine::Ref<engine::SceneObject> ReplayButton;
    engine::Ref<engine::TextLabel> VideoTimer;
    engine::Ref<TamberAds> _tamberAds;
    engine::Ref<engine::VideoPlayer> player;
    std::shared_ptr<const engine::Texture> InterstitialVideoTex;
    float CloseTimer = -1.0f;
    double videoTimer = 0.0;
    double videoMaxTimer = 0.0;
    std::string videoURL;
    std::string appURL;
    std::string appName;
    bool adStarted = false;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) {
        v("Components", Components);
        v("LoaderPanel", LoaderPanel);
        v("ReplayButton", ReplayButton);
        v("VideoTimer", VideoTimer);
    }

    void OnCreate() override;

    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  const std::string& videoFile, TamberAds& tamberAds) override;
    void ReleaseRenderTarget() override;
    void ReplayVideo();
    void OpenURL();
    void CloseInterstitial();

    bool IsCloseShown() const;

private:
    engine::Routine StartTimer();
    // Shows the close button of a video that has not started in time.
    engine::Routine CloseWithoutVideo();
    void ShowClose();
    void SetAppRating();
    void OnVideoLoaded(engine::VideoPlayer& source);
    void OnVideoEnded(engine::VideoPlayer& source);
    void RestartTimer();

    engine::RoutineHandle timer_;
};

} // namespace Tamberworks::TamberAds
