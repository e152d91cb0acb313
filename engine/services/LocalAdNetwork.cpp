/*
 * Simulates an ad network with a queue of pending loads and a clock, now_, that moves only in
 * Poll. A load request queues an entry through Schedule; once it is due, Poll hands it to Answer,
 * which draws whether it fills, updates the loaded flags and raises the event through Send. Start
 * has to succeed before loads and shows are accepted. It also queues the first rewarded video, and
 * later ones queue themselves after a close or a failed fill, while banners and interstitials wait
 * for a request.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

const char* Describe(LocalAdNetwork::FullScreen kind) {
    return kind == LocalAdNetwork::FullScreen::Interstitial ? "test interstitial" : "test rewarded video";
}

} // namespace

// random_ is seeded from the member, since the parameter has been moved from; this relies on
// settings_ being declared before random_.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings)
    : settings_(std::move(settings)), random_(settings_.Seed) {}

// Reseeding restarts the fill draws. Queued loads keep the due times they already have, and a
// video on screen keeps its remaining seconds.
void LocalAdNetwork::Configure(const LocalAdNetworkSettings& settings) {
    settings_ = settings;
    random_.Seed(settings_.Seed);
}

std::optional<std::string> LocalAdNetwork::Flag(std::string_view name) const {
    // SetFlag appends without replacing, so the search runs from the back: after a=1 and then a=2,
    // the answer is 2.
    for (auto it = flags_.rbegin(); it != flags_.rend(); ++it) {
        if (it->first == name) return it->second;
    }
    return std::nullopt;
}

void LocalAdNetwork::Record(std::string call) {
    calls_.push_back(std::move(call));
}

bool LocalAdNetwork::Refuse(std::string_view what, std::string_view why) {
    Log::Warning(fmt::format("Local ad network: {} refused: {}", what, why));
    return false;
}

void LocalAdNetwork::Start(std::string_view appKey) {
    // Recorded before the checks, as in the other calls, so refused calls appear in the list too.
    Record("Start");
    if (started_) {
        Refuse("start", "it has already started");
        return;
    }
    if (appKey.empty()) {
        Refuse("start", "an app key is required");
        return;
    }
    appKey_ = std::string(appKey);
    started_ = true;
    Log::Info("Local ad network: started");
    Schedule(Kind::RewardedVideo, settings_.LoadDelay);
}

void LocalAdNetwork::SetConsent(bool given) {
    Record(fmt::format("SetConsent {}", given));
    consent_ = given;
}

void LocalAdNetwork::SetFlag(std::string_view name, std::string_view value) {
    Record(fmt::format("SetFlag {}={}", name, value));
    flags_.emplace_back(std::string(name), std::string(value));
}

void LocalAdNetwork::CheckIntegration() {
    Record("CheckIntegration");
    Log::Info(fmt::format("Local ad network: integration checked: {}, consent {}",
                          started_ ? "started" : "not started yet",
                          consent_ ? (*consent_ ? "given" : "not given") : "not handed over"));
}

void LocalAdNetwork::LoadBanner(AdBannerSize size, int position) {
    Record(fmt::format("LoadBanner {} {}", EnumName(size), position));
    if (!started_) {
        Refuse("banner load", "the network has not started");
        return;
    }
    // A new request takes down the current banner at once; nothing shows again until the load is
    // answered with a fill.
    bannerLoaded_ = false;
    bannerVisible_ = false;
    bannerSize_ = size;
    // Any value other than AdBannerTop is stored as the bottom position.
    bannerPosition_ = position == AdBannerTop ? AdBannerTop : AdBannerBottom;
    Schedule(Kind::Banner, settings_.LoadDelay);
}

void LocalAdNetwork::DisplayBanner() {
    Record("DisplayBanner");
    if (!bannerLoaded_) {
        Refuse("banner display", "no banner is loaded");
        return;
    }
    bannerVisible_ = true;
}

void LocalAdNetwork::HideBanner() {
    Record("HideBanner");
    // The banner stays loaded, so DisplayBanner can bring it back without another load.
    bannerVisible_ = false;
}

void LocalAdNetwork::DestroyBanner() {
    Record("DestroyBanner");
    bannerLoaded_ = false;
    bannerVisible_ = false;
    // A load still waiting has to go as well, or its answer would put the destroyed banner back on
    // screen.
    std::erase_if(pending_, [](const PendingLoad& p) { return p.What == Kind::Banner; });
}

void LocalAdNetwork::LoadInterstitial() {
    Record("LoadInterstitial");
    if (!started_) {
        Refuse("interstitial load", "the network has not started");
        return;
    }
    Schedule(Kind::Interstitial, settings_.LoadDelay);
}

void LocalAdNetwork::ShowInterstitial() {
    Record("ShowInterstitial");
    if (!started_) {
        Refuse("interstitial", "the network has not started");
    } else if (onScreen_ != FullScreen::None) {
        Refuse("interstitial", "another ad is on screen");
    } else if (!interstitialLoaded_) {
        Refuse("interstitial", "no interstitial is loaded");
    } else {
        interstitialLoaded_ = false; // shown once: the next needs a load of its own
        onScreen_ = FullScreen::Interstitial;
        // The entry stays open, with ClosedAt at -1, until Close fills it in through
        // history_.back().
        history_.push_back({onScreen_, now_, -1.0, 0});
        Log::Info("Local ad network: showing a test interstitial");
    }
}

void LocalAdNetwork::ShowRewardedVideo() {
    Record("ShowRewardedVideo");
    if (!started_) {
        Refuse("rewarded video", "the network has not started");
    } else if (onScreen_ != FullScreen::None) {
        Refuse("rewarded video", "another ad is on screen");
    } else if (!rewardedLoaded_) {
        Refuse("rewarded video", "no rewarded video is loaded");
    } else {
        rewardedLoaded_ = false;
        onScreen_ = FullScreen::RewardedVideo;
        videoLeft_ = settings_.VideoSeconds;
        history_.push_back({onScreen_, now_, -1.0, 0});
        Log::Info(
            fmt::format("Local ad network: showing a test rewarded video of {} s", settings_.VideoSeconds));
        // Sent last, so handlers already find the video on screen and its loaded flag cleared.
        SendAvailability(false);
    }
}

void LocalAdNetwork::SetApplicationPaused(bool paused) {
    Record(fmt::format("SetApplicationPaused {}", paused));
    applicationPaused_ = paused;
}

bool LocalAdNetwork::Close() {
    if (onScreen_ == FullScreen::None) return false;
    // Cleared before any event goes out, so handlers already see no ad on screen.
    const FullScreen closed = std::exchange(onScreen_, FullScreen::None);
    ShownAd& shown = history_.back();
    shown.ClosedAt = now_;
    // Has to be read before videoLeft_ is reset below, or every video would count as watched. A 5
    // s video closed after 3 s still has 2 s left and earns nothing.
    const bool watched = videoLeft_ <= 0.0;
    Log::Info(fmt::format("Local ad network: the player closed the {}{}", Describe(closed),
                          closed == FullScreen::RewardedVideo && !watched ? " before its end" : ""));
    if (closed == FullScreen::Interstitial) {
        Send(AdEventKind::InterstitialClosed);
        return true;
    }
    videoLeft_ = 0.0;
    const auto sendRewards = [&] {
        if (!watched) return;
        for (int i = 0; i < (settings_.DoubleReward ? 2 : 1); ++i) {
            // Counts only rewards that really go out: with DoubleReward it reaches 2, but it stays
            // 0 when the reward event is among the missing ones. Send is still called then, to log
            // the omission.
            if (settings_.Sends(AdEventKind::RewardedVideoRewarded)) ++shown.RewardsSent;
            Send(AdEventKind::RewardedVideoRewarded);
        }
    };
    if (settings_.Order == RewardOrder::RewardBeforeClose) sendRewards();
    Send(AdEventKind::RewardedVideoClosed);
    if (settings_.Order == RewardOrder::CloseBeforeReward) sendRewards();
    Schedule(Kind::RewardedVideo, settings_.LoadDelay);
    return true;
}

// Keeps at most one waiting load per kind: asking again replaces the earlier entry and restarts
// its delay. The delay counts from the last Poll, so a request after a poll at 10.0 with a delay
// of 1.0 is due at 11.0.
void LocalAdNetwork::Schedule(Kind what, double delay) {
    std::erase_if(pending_, [what](const PendingLoad& p) { return p.What == what; });
    pending_.push_back({what, now_ + delay});
}

void LocalAdNetwork::Poll(double now) {
    // A clock that steps back counts as no time passed, so the video's countdown never grows.
    const double elapsed = std::max(0.0, now - now_);
    now_ = now;
    if (onScreen_ == FullScreen::RewardedVideo && !applicationPaused_)
        videoLeft_ = std::max(0.0, videoLeft_ - elapsed);
    // Answers may schedule further loads, which wait for a later poll.
    std::vector<PendingLoad> due;
    // Due entries leave pending_ before any is answered, because Answer can call Schedule, which
    // changes that vector. The small tolerance lets a load through when rounding leaves the clock
    // a hair short of its due time.
    std::erase_if(pending_, [&](const PendingLoad& p) {
        if (p.Due > now + 1e-9) return false;
        due.push_back(p);
        return true;
    });
    // Answers go out in order of due time; loads due at the same moment keep the order in which
    // they were requested.
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingLoad& a, const PendingLoad& b) { return a.Due < b.Due; });
    for (const PendingLoad& load : due)
        Answer(load.What);
}

void LocalAdNetwork::OnInput(World& world) {
    Poll(world.GetTime().RealTime());
}

// At a rate of 1 or more no random number is drawn, so the sequence advances only at lower rates.
bool LocalAdNetwork::Fills() {
    return settings_.FillRate >= 1.0f || random_.Fraction() < settings_.FillRate;
}

void LocalAdNetwork::Answer(Kind what) {
    // Drawn once per answer whatever the kind, so all three kinds share one random sequence and
    // the order of loads affects which of them fill.
    const bool fills = Fills();
    switch (what) {
    case Kind::Banner:
        if (fills) {
            bannerLoaded_ = true;
            // A filled banner shows by itself; DisplayBanner is needed only after a hide.
            bannerVisible_ = true;
            Send(AdEventKind::BannerLoaded);
        } else {
            Send(AdEventKind::BannerLoadFailed);
        }
        break;
    case Kind::Interstitial:
        if (fills) {
            interstitialLoaded_ = true;
            Send(AdEventKind::InterstitialReady);
        } else {
            // No event reports this case, so the game hears nothing and has to ask again itself.
            Log::Info("Local ad network: no interstitial filled");
        }
        break;
    case Kind::RewardedVideo:
        // Set before the event, so a handler that calls IsRewardedVideoAvailable gets the matching
        // answer.
        rewardedLoaded_ = fills;
        SendAvailability(fills);
        if (!fills) Schedule(Kind::RewardedVideo, settings_.RetryDelay);
        break;
    }
}

void LocalAdNetwork::SendAvailability(bool available) {
    // Only changes are reported. The first answer always counts as one, even when it is false,
    // because the optional starts empty; repeated failed retries after it stay silent.
    if (availabilitySent_ == available) return;
    // Stored before sending, because Send reads the event's argument from here.
    availabilitySent_ = available;
    Send(AdEventKind::RewardedVideoAvailabilityChanged);
}

void LocalAdNetwork::Send(AdEventKind kind) {
    if (!settings_.Sends(kind)) {
        Log::Info(fmt::format("Local ad network: {} not sent (set as missing)", EnumName(kind)));
        return;
    }
    switch (kind) {
    case AdEventKind::BannerLoaded:
        BannerLoaded.Raise();
        break;
    case AdEventKind::BannerLoadFailed:
        BannerLoadFailed.Raise(settings_.NoFillText);
        break;
    case AdEventKind::InterstitialReady:
        InterstitialReady.Raise();
        break;
    case AdEventKind::InterstitialClosed:
        InterstitialClosed.Raise();
        break;
    case AdEventKind::RewardedVideoAvailabilityChanged:
        RewardedVideoAvailabilityChanged.Raise(availabilitySent_.value_or(false));
        break;
    case AdEventKind::RewardedVideoRewarded:
        RewardedVideoRewarded.Raise();
        break;
    case AdEventKind::RewardedVideoClosed:
        RewardedVideoClosed.Raise();
        break;
    }
}

} // namespace engine
