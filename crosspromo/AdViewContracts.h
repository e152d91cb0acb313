#pragma once
// What the display control asks of each ad view. The view behaviours (one
// per ad type, on the root of its template) implement these; the manager
// finds them on a spawned template by these types, so it depends on the
// contract and never on a view's layout. Strings are the creative's name,
// promo text, store link and, for videos, the cache path of the file.

#include <string>

namespace Tamberworks::TamberAds {

class TamberAds;

class IconAdContract {
public:
    virtual ~IconAdContract() = default;
    virtual void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& url) = 0;
};

class BannerAdContract {
public:
    virtual ~BannerAdContract() = default;
    // The icon is the manager's bannerIcon.
    virtual void CreateAd(const std::string& name, const std::string& promo, const std::string& url) = 0;
};

class InterstitialAdContract {
public:
    virtual ~InterstitialAdContract() = default;
    virtual void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                          TamberAds& tamberAds) = 0;
};

class InterstitialVideoAdContract {
public:
    virtual ~InterstitialVideoAdContract() = default;
    virtual void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                          const std::string& videoURL, TamberAds& tamberAds) = 0;
    // Gives the player's render target back before the view goes.
    virtual void ReleaseRenderTarget() = 0;
};

class VideoAdContract {
public:
    virtual ~VideoAdContract() = default;
    virtual void CreateAd(const std::string& videoUrl, const std::string& name, const std::string& appurl,
                          TamberAds& tamberAds) = 0;
    virtual void CreateAdWithPosition(float PosX, float PosY, const std::string& videoUrl,
                                      const std::string& name, const std::string& appurl,
                                      TamberAds& tamberAds) = 0;
    virtual void ReleaseRenderTarget() = 0;
};

class NativeAdContract {
public:
    virtual ~NativeAdContract() = default;
    virtual void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                          const std::string& url) = 0;
    virtual void CreateAdWithPosition(TamberAds& tamberAds, float PosX, float PosY, const std::string& name,
                                      const std::string& promo, const std::string& url) = 0;
};

class NativeVideoAdContract {
public:
    virtual ~NativeVideoAdContract() = default;
    virtual void CreateAd(TamberAds& tamberAds, const std::string& name, const std::string& promo,
                          const std::string& videoURL, const std::string& url) = 0;
    virtual void ReleaseRenderTarget() = 0;
};

} // namespace Tamberworks::TamberAds
