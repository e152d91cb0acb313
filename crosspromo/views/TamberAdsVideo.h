#pragma once
// The video ad: the promoted game's video on its own surface with the app's
// name under it; a tap anywhere on it opens the store link. It plays at once
// and, while the view is enabled, asks the manager for the next video at each
// end (at the same screen point when it was placed at one), so videos play
// one after another for as long as the view stays.

#include "crosspromo/AdViewContracts.h"

#include "engine/core/Behaviour.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <string>

namespace Tamberworks::TamberAds {

class TamberAdsVideo : public engine::Behaviour, public VideoAdContract {
public:
    static constexpr const char* TypeName = "TamberAdsVideo";

    engine::Ref<engine::TextLabel> AppName;
    engine::Ref<engine::VideoPlayer> player;
    std::string appURL;
    std::string appName;
    engine::Ref<engine::UiRect> VideoObject; // the card the template names, else the root's own rectangle
    bool withPosition = false;
    glm::vec2 Pos{0.0f};
    engine::Ref<TamberAds> _tamberAds;

    static void Methods(engine::MethodTable& m);
    template <class V> void Fields(V& v) {
        v("AppName", AppName);
        v("VideoObject", VideoObject);
    }

    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

    void CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl,
                  TamberAds& tamberAds) override;
    // PosX, PosY: screen pixels from the lower-left corner, where the view's pivot goes.
    void CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl, const std::string& name,
                              const std::string& appurl, TamberAds& tamberAds) override;
    void ReleaseRenderTarget() override;
    void OpenURL();

private:
    // False when the screen has no room for the video (nothing played or counted).
    bool BuildAd(const std::string& videoUrl, const std::string& name, const std::string& appurl);
    void OnVideoComplete(engine::VideoPlayer& source);
};

} // namespace Tamberworks::TamberAds
