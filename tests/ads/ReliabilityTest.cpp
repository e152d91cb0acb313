// Random sessions of the wrapper over the local ad network, seeded so any
// failure replays: random network behaviour (load delays, fill rates, reward
// and close orders, missing and doubled events), random start-ups (in or out
// of the EEA, a failed lookup, accepting or closing), then random steps: time
// passing, interstitial placements, rewarded videos watched by a payer that
// subscribes as the level controller does, the player closing ads early or
// late, application pauses, the game's own pause, banners, scene changes.
// After every step:
//   - no interstitial was shown inside the interval of the last close (or of
//     the wrapper's creation);
//   - the wrapper passed each reward event on once and nothing else, and no
//     reward was paid twice, or without a reward event from the network
//     arriving while the payer waited;
//   - a close leaves the time scale and the audio pause as they were when the
//     ad came up (the wrapper touches neither), and settling consent leaves
//     the time scale at 1.
// 1,000 sequences in ten blocks of 100 (each a test case of its own).

#include "AdsFixture.h"

#include "ads/AdsManager.h"
#include "ads/ConsentDialogue.h"
#include "game/GameTypes.h"
#include "kit/AdPlacements.h"

#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"

#include <gmock/gmock.h>

#include <cstdio>

namespace {

using namespace test;
using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Relay::AdsManager;
using Tamberworks::Relay::ConsentDialogue;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;

constexpr int kBlocks = 10;
constexpr int kSequencesPerBlock = 100;
constexpr int kStepsPerSequence = 80;

struct Figures {
    int Sequences = 0;
    int InterstitialsShown = 0;
    int IntervalRefusals = 0;
    int VideosShown = 0;
    int RewardEvents = 0;
    int RewardsPaid = 0;
    int Closes = 0;
    int SceneChanges = 0;
    int ConsentDialogues = 0;
};

// Pays for a watched video as the level controller does: subscribes before
// asking for the video, pays on the notification and unsubscribes at once.
class RewardPayer : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ReliabilityRewardPayer";
    std::function<void()> OnPaid;
    void Watch() {
        AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &RewardPayer::Pay);
        AdRelay::OnRewardedVideoCompleted.Subscribe(this, &RewardPayer::Pay);
        AdsManager::ShowRewardedVideo();
    }
    void Pay() {
        AdRelay::OnRewardedVideoCompleted.Unsubscribe(this, &RewardPayer::Pay);
        if (OnPaid) OnPaid();
    }
};

class ReliabilityTest : public AdsTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::RegisterType<RewardPayer>();
    }

    // One random session; failures name the seed and the step.
    void RunSequence(uint32_t seed, Figures& figures);
};

void ReliabilityTest::RunSequence(uint32_t seed, Figures& figures) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A first start each time: no consent answer or save left by the last session.
    engine_.reset();
    std::filesystem::remove_all(data_.Path());
    std::filesystem::create_directories(data_.Path());
    StartEngine();
    game::RegisterGameTypes();
    engine::RegisterType<RewardPayer>();
    engine::Random random(seed);
    const auto chance = [&](float p) { return random.Fraction() < p; };
    const auto pick = [&](std::initializer_list<float> values) {
        return *(values.begin() + random.Between(0, static_cast<int>(values.size())));
    };

    // The network's behaviour.
    engine::LocalAdNetworkSettings network;
    network.LoadDelay = pick({0.0f, 0.5f, 2.0f});
    network.FillRate = pick({1.0f, 1.0f, 0.7f, 0.3f, 0.0f});
    network.RetryDelay = pick({1.0f, 5.0f});
    network.Order =
        chance(0.5f) ? engine::RewardOrder::RewardBeforeClose : engine::RewardOrder::CloseBeforeReward;
    for (auto kind : {engine::AdEventKind::InterstitialClosed, engine::AdEventKind::RewardedVideoRewarded,
                      engine::AdEventKind::InterstitialReady, engine::AdEventKind::BannerLoaded})
        if (chance(0.1f)) network.MissingEvents.push_back(kind);
    network.DoubleReward = chance(0.2f);
    network.VideoSeconds = pick({1.0f, 3.0f});
    network.Seed = seed;
    Network().Configure(network);

    // The project: ads on, a network placement, the interval on or off.
    auto& mediation = RelaySettings::Instance();
    mediation.EnableTimer = chance(0.8f);
    mediation.TimerValue = pick({5.0f, 20.0f});
    PFKSettings::Instance().EnableAdvertisements = true;
    PFKSettings::OverridePlacements(
        {AdPlacements(true, PlacementNames::LevelComplete, PlacementTypes::Network)});

    // What the test hears from the network before the wrapper does.
    int rewardEvents = 0;
    double lastReset = Time().RealTime();
    float lastInterval = mediation.EnableTimer ? mediation.TimerValue : 0.0f;
    Network().RewardedVideoRewarded.Subscribe([&] { ++rewardEvents; });
    int notifications = 0; // what the wrapper passes on to the game
    AdRelay::OnRewardedVideoCompleted.Subscribe([&] { ++notifications; });
    Network().InterstitialClosed.Subscribe([&] {
        lastReset = Time().RealTime();
        lastInterval = RelaySettings::IsAdTimerEnabled() ? AdRelay::Instance()->AdTimer() : 0.0f;
    });

    // The start-up: the manager makes the wrapper, which runs the consent flow.
    const int region = random.Between(0, 3); // in, out, no answer
    if (region == 2) {
        Transport().Answer(kLookupUrl,
                           engine::ScriptedReply::Failure(engine::HttpErrorKind::Connection, "down"));
    } else {
        AnswerRegion(region == 0);
    }
    AnswerMediation(MediationReplyText(BannerRow("Google", 4, 2, mediation.TimerValue),
                                       KeyRow("Google", "ISKey", "reliability-key")));
    GameManager::Instance();
    AdRelay* relay = AdRelay::Instance();
    ASSERT_NE(relay, nullptr);
    SharedUtils::EnableLogs = false; // a thousand sessions' worth of lines would only slow the run
    relay->Initialize();
    Steps(2);
    if (engine::SceneObject* dialogue = World().Find("AdRelay/ConsentDialogue");
        dialogue && dialogue->IsActive()) {
        ++figures.ConsentDialogues;
        EXPECT_FLOAT_EQ(Time().TimeScale(), 0.001f);
        if (chance(0.5f)) {
            dialogue->Get<ConsentDialogue>()->AcceptConsentStatus();
        } else {
            dialogue->Get<ConsentDialogue>()->CloseConsentDialogue();
        }
        EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "settling consent restores time scale 1";
    }
    Steps(3);
    ASSERT_TRUE(relay->IsInitialized);

    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Sample"));
    RewardPayer* payer = &World().CreateObjectWith<RewardPayer>("Payer");
    int paidForThisWatch = 0;
    int eventsWhenWatched = 0;
    int lastPaidEvent = -1;
    const auto hookPayer = [&] {
        payer->OnPaid = [&] {
            ++figures.RewardsPaid;
            ++paidForThisWatch;
            EXPECT_LE(paidForThisWatch, 1) << "a reward paid twice for one video";
            EXPECT_GT(rewardEvents, eventsWhenWatched) << "a reward paid without a reward event";
            EXPECT_NE(lastPaidEvent, rewardEvents) << "two payments for one event";
            lastPaidEvent = rewardEvents;
        };
    };
    hookPayer();

    float scaleBeforeAd = Time().TimeScale();
    bool audioBeforeAd = World().GetAudio().Paused();
    size_t interstitialsSeen = 0;
    for (int step = 0; step < kStepsPerSequence; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const bool adUp = Network().OnScreen() != FullScreen::None;
        switch (random.Between(0, 9)) {
        case 0:
        case 1: // time passes, in frames of a phone's or a slow machine's length
            Steps(random.Between(1, 40), pick({1.0f / 60.0f, 0.1f, 0.5f}));
            break;
        case 2: { // a placement asks for an interstitial
            const size_t before = engine::Log::History().size();
            SharedUtils::EnableLogs = true;
            AdsManager::ShowAds(PlacementNames::LevelComplete);
            SharedUtils::EnableLogs = false;
            for (size_t i = before; i < engine::Log::History().size(); ++i)
                figures.IntervalRefusals += engine::Log::History()[i].Text ==
                                            "AdRelayKit: Cannot show interstitial before 30 seconds !";
            break;
        }
        case 3: // the hunger-boost offer is taken when a video is ready
            if (!adUp && AdsManager::IsRewardVideoAvailable()) {
                paidForThisWatch = 0;
                eventsWhenWatched = rewardEvents;
                payer->Watch();
            }
            break;
        case 4: // the player closes what is on screen
            if (adUp) {
                ASSERT_TRUE(Network().Close());
                ++figures.Closes;
                EXPECT_FLOAT_EQ(Time().TimeScale(), scaleBeforeAd) << "a close changed the time scale";
                EXPECT_EQ(World().GetAudio().Paused(), audioBeforeAd) << "a close changed the audio pause";
            }
            break;
        case 5: // the application goes to the background and comes back
            World().SetApplicationPaused(true);
            Steps(random.Between(1, 10), 0.5);
            World().SetApplicationPaused(false);
            break;
        case 6: // the game pauses or resumes itself (never under an ad, so a close can be judged)
            if (!adUp) {
                Time().SetTimeScale(chance(0.5f) ? 0.01f : 1.0f);
                World().GetAudio().SetPaused(chance(0.3f));
            }
            break;
        case 7: // banners come and go
            if (chance(0.5f)) {
                AdsManager::ShowBanner(PlacementNames::MainMenu);
            } else {
                AdsManager::HideBanner();
            }
            break;
        case 8: // the scene changes: the payer goes with it, the wrapper and any ad stay
            ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Sample"));
            ++figures.SceneChanges;
            payer = &World().CreateObjectWith<RewardPayer>("Payer");
            hookPayer();
            paidForThisWatch = 0;
            eventsWhenWatched = rewardEvents;
            break;
        }
        if (!adUp && Network().OnScreen() != FullScreen::None) {
            scaleBeforeAd = Time().TimeScale();
            audioBeforeAd = World().GetAudio().Paused();
        }
        EXPECT_EQ(notifications, rewardEvents)
            << "the wrapper passes on each reward event once, and nothing else";
        // Every interstitial shown since the last look, against the interval in force.
        const auto& history = Network().History();
        for (; interstitialsSeen < history.size(); ++interstitialsSeen) {
            const auto& shown = history[interstitialsSeen];
            if (shown.Kind == FullScreen::RewardedVideo) {
                ++figures.VideosShown;
                continue;
            }
            ++figures.InterstitialsShown;
            EXPECT_GE(shown.ShownAt + 1e-6, lastReset + lastInterval)
                << "an interstitial at " << shown.ShownAt << " s inside the interval of the close at "
                << lastReset << " s (" << lastInterval << " s)";
        }
    }
    figures.RewardEvents += rewardEvents;
    ++figures.Sequences;
}

TEST_P(ReliabilityTest, RandomSessionsKeepTheIntervalPayOncePerRewardAndLeaveTheGamesTimeAlone) {
    Figures figures;
    const int block = GetParam();
    for (int i = 0; i < kSequencesPerBlock && !HasFailure(); ++i)
        RunSequence(static_cast<uint32_t>(block * kSequencesPerBlock + i), figures);
    EXPECT_EQ(figures.Sequences, kSequencesPerBlock);
    // The sessions must reach what they check, or the checks prove nothing.
    EXPECT_GT(figures.InterstitialsShown, 0);
    EXPECT_GT(figures.IntervalRefusals, 0);
    EXPECT_GT(figures.RewardsPaid, 0);
    EXPECT_GT(figures.Closes, 0);
    std::printf(
        "reliability block %d: %d sequences, %d interstitials shown, %d refused by the interval, %d videos "
        "shown, %d reward events, %d rewards paid, %d closes, %d scene changes, %d consent dialogues\n",
        block, figures.Sequences, figures.InterstitialsShown, figures.IntervalRefusals, figures.VideosShown,
        figures.RewardEvents, figures.RewardsPaid, figures.Closes, figures.SceneChanges,
        figures.ConsentDialogues);
}

INSTANTIATE_TEST_SUITE_P(Blocks, ReliabilityTest, ::testing::Range(0, kBlocks));

} // namespace
