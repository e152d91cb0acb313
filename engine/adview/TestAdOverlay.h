#pragma once
// Shows the local ad network's test ads over the game as ordinary UI the
// engine draws: a banner strip at the top or bottom, a full-screen
// interstitial with a close button, and a full-screen rewarded video with its
// countdown and a close button. The elements live under one root object kept
// across scenes, on a canvas sorted above the game's and lifted above every
// canvas, so what the player taps first is the ad; the close buttons are
// ordinary buttons, so a scripted session reaches them through the same hit
// testing as a finger (the scenario steps `ad close` and `ad reward`).
//
// Nothing is created until the network first shows something; from then on
// the elements follow its state after every frame's scripts.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"

namespace engine {

class LocalAdNetwork;
class SceneObject;
class TextLabel;

class TestAdOverlay final : public FrameSystem {
public:
    static constexpr const char* RootName = "TestAds";
    static constexpr const char* BannerPath = "TestAds/Banner";
    static constexpr const char* InterstitialPath = "TestAds/Interstitial";
    static constexpr const char* InterstitialClosePath = "TestAds/Interstitial/Close";
    static constexpr const char* VideoPath = "TestAds/RewardedVideo";
    static constexpr const char* VideoClosePath = "TestAds/RewardedVideo/Close";
    static constexpr const char* VideoCountdownPath = "TestAds/RewardedVideo/Countdown";

    explicit TestAdOverlay(LocalAdNetwork& network) : network_(network) {}

    LocalAdNetwork& Network() { return network_; }
    // Brings the elements in line with the network now (the frame does it after its scripts).
    void Sync(World& world);
    void OnInput(World& world) override { Sync(world); }
    void OnTweens(World& world) override { Sync(world); }

private:
    void Build(World& world);

    LocalAdNetwork& network_;
    Ref<SceneObject> root_;
    Ref<SceneObject> banner_;
    Ref<SceneObject> interstitial_;
    Ref<SceneObject> video_;
    Ref<TextLabel> bannerLabel_;
    Ref<TextLabel> countdown_;
};

} // namespace engine
