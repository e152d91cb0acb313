/*
 * Creates the mediation settings record at first use and shares that one instance with the static
 * getters and setters, so a value pushed in lasts until ResetInstance drops the record and the
 * next call loads it again.
 */
#include "ads/RelaySettings.h"

#include "kit/SettingsRecord.h"

namespace Tamberworks::Relay {

RelaySettings& RelaySettings::Instance() {
    if (!instance_) instance_ = Shared::LoadSettingsRecord<RelaySettings>(ResourcePath);
    return *instance_;
}

// Destroys the record, so a reference taken earlier from Instance() must not be used afterwards.
void RelaySettings::ResetInstance() {
    instance_.reset();
}

std::string RelaySettings::GetAdmobAppID() {
    const auto& s = Instance();
    switch (s.Platform) {
    case Shared::Platforms::Google:
    case Shared::Platforms::Amazon:
        return s.AdmobIDs_Google.AppID;
    case Shared::Platforms::Apple:
        return s.AdmobIDs_Apple.AppID;
    case Shared::Platforms::UDP:
        return {};
    }
    return {};
}

BannerSizes RelaySettings::GetBannerSize() {
    // The field can hold a number cast from server data, so values without a name must be expected
    // here.
    switch (Instance().BannerSize) {
    case BannerSizes::LARGE:
        return BannerSizes::LARGE;
    case BannerSizes::RECTANGLE:
        return BannerSizes::RECTANGLE;
    case BannerSizes::BANNER:
        return BannerSizes::BANNER;
    case BannerSizes::SMART:
        return BannerSizes::SMART;
    }
    return BannerSizes::SMART;
}

void RelaySettings::SetAdTimer(float timer, Shared::Platforms platform) {
    auto& s = Instance();
    s.EnableTimer = true;
    // On a Google build, an Apple row with 30 switches the timer on but leaves TimerValue alone.
    if (platform == s.Platform) s.TimerValue = timer;
}

} // namespace Tamberworks::Relay
