#include "ads/RelaySettings.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace Tamberworks::Relay {

RelaySettings& RelaySettings::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<RelaySettings>();
        engine::World* world = engine::World::Current();
        if (auto text = world ? world->GetResources().LoadText(ResourcePath) : std::nullopt) {
            if (auto error = engine::ReadRecord(*text, *instance_); !error.empty()) {
                engine::Log::Warning(fmt::format(
                    "Settings '{}' are not a settings record ({}); using defaults", ResourcePath, error));
                instance_ = std::make_unique<RelaySettings>();
            }
        }
    }
    return *instance_;
}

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
    if (platform == s.Platform) s.TimerValue = timer;
}

} // namespace Tamberworks::Relay
