// The manager over the scripted transport on the simulated clock: the posts,
// configuration and rotation, downloads and the cache, readiness, and the
// display control with the shared interstitial interval.

#include "CrossPromoFixture.h"

#include "crosspromo/TamberUtils.h"

#include "support/VideoFiles.h"

#include "engine/core/Log.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The clip is made once per process and its bytes are kept in a static string, read before the
// temporary folder goes out of scope. Later calls return a copy without making the video again.
std::string Clip() {
    static const std::string bytes = [] {
        TempFolder folder;
        const auto file = MakeClip(folder.Path() / "clip.mp4");
        const auto data = ReadBytes(file);
        return std::string(data.begin(), data.end());
    }();
    return bytes;
}

// Covers all seven readiness flags, so a negative check on it means that no type at all became
// ready.
bool AnyReady(const TamberAds& m) {
    return m.isIconAdReady || m.isBannerAdReady || m.isInterstitialAdReady || m.isInterstitialVideoAdReady ||
           m.isVideoAdReady || m.isNativeAdReady || m.isNativeVideoAdReady;
}

TEST_F(CrossPromoTest, PostsBothFormsWithTheirFieldsInOrder) {
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    const auto& sent = Transport().Sent();
    // Creative downloads may follow the two posts, so only a minimum is asked for; the assertion
    // guards the indexing of sent[0] and sent[1].
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0].Url, kProjectListUrl);
    // The body is compared as one string, so a changed field order fails as surely as a changed
    // value.
    EXPECT_EQ(sent[0].FormBody,
              "ProjectId=1&Signature=sig-0123456789&Platform=Google&Brand=EmberpeakGames&Category=Action");
    // The ids come from the first reply and are numbered from 1; three projects give ProjectId1 to
    // ProjectId3 and Count=3.
    EXPECT_EQ(sent[1].Url, kCreativeListUrl);
    EXPECT_EQ(
        sent[1].FormBody,
        "ProjectId1=101&ProjectId2=102&ProjectId3=103&Signature=sig-0123456789&Platform=Google&Count=3");
}

TEST_F(CrossPromoTest, RefusedOrEmptyAnswersConfigureNothing) {
    struct Case {
        std::string projectList;
        bool creativeListAsked;
    };
    // A usable reply has two lines. The third case has a valid list followed by a refusal, and the
    // last has a valid first line alone; both must stop before the creative list is asked for.
    const Case cases[] = {
        {"Signature Mismatch", false},
        {"No Promo Message Synced", false},
        {ProjectList() + "\nNo Promo Message Synced", false},
        {"No Data", false},
        {"{\"Data\":[{\"Id\":101}]}", false}, // one line only
    };
    for (const Case& c : cases) {
        // A new engine for each case starts with an empty record of sent requests, so the count of
        // creative list posts belongs to this case alone.
        StartEngine();
        StartWith(c.projectList, Rows());
        Run();
        EXPECT_FALSE(Manager().isInitialized) << c.projectList;
        EXPECT_EQ(Gets(kCreativeListUrl) > 0, c.creativeListAsked) << c.projectList;
        EXPECT_FALSE(AnyReady(Manager())) << c.projectList;
    }
    // A refused creative list is logged whole and configures nothing either.
    StartEngine();
    // Here the first post succeeds, so the run gets one step further than the cases above and is
    // stopped by the second reply.
    Transport().Answer(kProjectListUrl, engine::ScriptedReply::Ok(ProjectList()));
    Transport().Answer(kCreativeListUrl, engine::ScriptedReply::Ok("Invalid Signature"));
    Manager().Initialize();
    Run();
    EXPECT_FALSE(Manager().isInitialized);
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Invalid Signature"));
    // Project id -1 sends nothing.
    StartEngine();
    // Set after the engine is started and before Initialize, which has to refuse this id before
    // the first post goes out.
    SharedUtils::ProjectID = -1;
    Manager().Initialize();
    Run();
    EXPECT_TRUE(Transport().Sent().empty());
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Project Id Not Created. Sync Project First"));
}

TEST_F(CrossPromoTest, FirstConfigurationBuildsRecordsAndShufflesWithSeedsZeroToSix) {
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    TamberAds& m = Manager();
    ASSERT_TRUE(m.isInitialized);
    ASSERT_EQ(m.adData.size(), 3u);
    EXPECT_EQ(m.adData[0].name, "Game 101");
    // The two still rows of one project are gathered into one list in row order; the file counter
    // later walks this list.
    EXPECT_EQ(m.adData[0].interstitialFileLink,
              (std::vector<std::string>{"101/still-1.png", "101/still-2.png"}));
    ASSERT_TRUE(m.adData[0].promoMessage);
    EXPECT_EQ(*m.adData[0].promoMessage, std::vector<std::string>{"Sail the frozen sea"});
    EXPECT_FALSE(m.adData[2].promoMessage); // absent, not empty
    // The unshuffled lists, then the seeds 0..6 in list order.
    std::vector<std::vector<int32_t>> expected{{0, 1, 2}, {0, 1, 2}, {0, 1}, {}, {0}, {0, 1}, {}};
    for (int seed = 0; seed < 7; ++seed)
        Tamberworks::TamberAds::TamberUtils::Shuffle(expected[static_cast<size_t>(seed)], seed);
    EXPECT_EQ(m.IconAds, expected[0]);
    EXPECT_EQ(m.BannerAds, expected[1]);
    EXPECT_EQ(m.InterstitialAds, expected[2]);
    EXPECT_EQ(m.VideoAds, expected[4]);
    EXPECT_EQ(m.NativeAds, expected[5]);
    // The value left is the last seed used, so the next reshuffle of whichever type takes 7.
    EXPECT_EQ(m.seedValue, 6);
    // A copy, not a reference, so the order is still at hand after the restart below.
    const auto firstIcons = m.IconAds;
    // The next launch with the same data gives the same order.
    StartEngine();
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    EXPECT_EQ(Manager().IconAds, firstIcons);
}

TEST_F(CrossPromoTest, DownloadsMakeEachTypeReadyWithFilesInTheCache) {
    int videoReady = 0;
    // The event is static, so it can be subscribed to before the manager has started and no firing
    // is missed.
    TamberAds::OnVideoAdReady.Subscribe([&videoReady] { ++videoReady; });
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    // The two runs add up to 2.5 simulated seconds: the first stops inside the pause, the second
    // goes well past it.
    Run(0.5);
    EXPECT_FALSE(Manager().isIconAdReady); // written, but the 1-second pause has not passed
    Run(2.0);
    TamberAds& m = Manager();
    EXPECT_TRUE(m.isIconAdReady);
    EXPECT_TRUE(m.isBannerAdReady);
    EXPECT_TRUE(m.isInterstitialAdReady);
    EXPECT_TRUE(m.isVideoAdReady);
    EXPECT_TRUE(m.isNativeAdReady);
    EXPECT_FALSE(m.isInterstitialVideoAdReady); // no project has one
    EXPECT_EQ(videoReady, 1);
    // The cache mirrors the link: 101/clip.mp4 ends up under the same relative path in the data
    // folder.
    EXPECT_TRUE(fs::is_regular_file(Data() / "101" / "clip.mp4"));
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Ads download Complete."));
}

TEST_F(CrossPromoTest, FilesUnder168HoursAreReusedAndOlderOnesFetchedAgain) {
    // The last argument is the file's age in hours. 167 is still reused, while exactly 168 already
    // counts as stale, so the limit itself belongs to the old side.
    PlaceFile("101/icon.png", Png(256, 256), 167.0);
    PlaceFile("102/icon.png", Png(256, 256), 167.0);
    PlaceFile("103/icon.png", Png(256, 256), 168.0);
    enabled_ = true;
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    // Icon and banner each took the first entry of their lists; only a stale icon is fetched.
    EXPECT_EQ(Gets(CreativeUrl("101/icon.png")), 0);
    EXPECT_EQ(Gets(CreativeUrl("102/icon.png")), 0);
    const bool staleAsked = Gets(CreativeUrl("103/icon.png")) > 0;
    // The shuffle decides which project comes first, so the test does not demand a download. Index
    // 2 is project 103, the one with the stale icon; a fetch must happen exactly when one of these
    // lists starts with it.
    const bool stalePicked =
        Manager().IconAds[0] == 2 || Manager().BannerAds[0] == 2 || Manager().InterstitialAds[0] == 2;
    EXPECT_EQ(staleAsked, stalePicked);
    EXPECT_TRUE(Manager().isIconAdReady);
}

TEST_F(CrossPromoTest, AHalfDownloadIsNeverWrittenNorCounted) {
    // Called without a clip, so the reply scripted below for the video address is the one that is
    // used.
    AnswerCreatives();
    const std::string video = Clip();
    Transport().Answer(CreativeUrl("101/clip.mp4"),
                       engine::ScriptedReply::Truncated(video, video.size() / 2));
    StartWith(ProjectList(), Rows());
    Run();
    EXPECT_FALSE(Manager().isVideoAdReady);
    EXPECT_FALSE(fs::exists(Data() / "101" / "clip.mp4"));
    // Looks for the name in any form, so a partly written file left under a temporary name
    // containing "clip" fails the test too.
    for (const auto& entry : fs::directory_iterator(Data() / "101"))
        EXPECT_EQ(entry.path().filename().string().find("clip"), std::string::npos) << entry.path();
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Ads download Failed."));
    // A reply that is not a picture is refused before anything is written.
    for (const char* folder : {"101", "102", "103"})
        fs::remove_all(Data() / folder);
    StartEngine();
    // The first reply of each address is used first.
    Transport().Answer(CreativeUrl("103/icon.png"), engine::ScriptedReply::Ok("<html>not found</html>"));
    Transport().Answer(CreativeUrl("101/icon.png"), engine::ScriptedReply::Ok(Png(40000, 40000)));
    Transport().Answer(CreativeUrl("102/icon.png"), engine::ScriptedReply::Ok(Png(40000, 40000)));
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    EXPECT_FALSE(Manager().isIconAdReady);
    EXPECT_FALSE(fs::exists(Data() / "101" / "icon.png"));
    // The size is taken from the picture itself; 40000 pixels a side is over the limit, so a
    // well-formed PNG is refused as well.
    EXPECT_TRUE(engine::Log::Contains(
        "Ads download Failed. The creative was refused: picture of 40000x40000 pixels"));
}

TEST_F(CrossPromoTest, AThreeFileRequestIsReadyAfterItsThirdFile) {
    // One project with an interstitial video: its video, still and icon.
    const std::vector<std::string> rows{Row(101, 1, "101/icon.png"), Row(101, 2, "101/still-1.png"),
                                        Row(101, 7, "101/iv.mp4")};
    // Icon and still are an hour old and count from the cache at once, which leaves only the video
    // to be downloaded.
    PlaceFile("101/icon.png", Png(256, 256), 1.0);
    PlaceFile("101/still-1.png", Png(1600, 1200), 1.0);
    // The delay of 30 outlasts the 20 frames run below, so the counter can be seen while the third
    // file is still on its way.
    Transport().Answer(CreativeUrl("101/iv.mp4"), engine::ScriptedReply::Ok(Clip(), 30));
    StartWith("{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}", rows);
    engine_->RunFrames(20);
    // Two of the three files have arrived. The third sets the ready flag and puts the counter back
    // to 0, so that the next request counts from the start.
    EXPECT_EQ(Manager().interstitialVideoFilesCounter, 2);
    EXPECT_FALSE(Manager().isInterstitialVideoAdReady);
    Run();
    EXPECT_TRUE(Manager().isInterstitialVideoAdReady);
    EXPECT_EQ(Manager().interstitialVideoFilesCounter, 0);
    EXPECT_EQ(Gets(CreativeUrl("101/still-1.png")), 0);
}

TEST_F(CrossPromoTest, RotationReshufflesWithTheNextSharedSeedAndCountersArePerProject) {
    AnswerCreatives(Clip());
    // With one project each list has at most one entry, so every advance runs off the end of the
    // list and forces a reshuffle.
    StartWith("{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}", Rows());
    Run();
    TamberAds& m = Manager();
    ASSERT_EQ(m.InterstitialAds, std::vector<int32_t>{0});
    EXPECT_EQ(m.currentInterstitial, 0);
    EXPECT_EQ(m.adData[0].interstitialFileCounter, 1); // interstitial then native each moved it on
    m.SetNextAdCounter(AdTypes::ICON);                 // a one-entry list keeps returning it
    // The configuration used the seeds 0 to 6. The icon list wraps here, is reshuffled with 7 and
    // starts again at position 0.
    EXPECT_EQ(m.seedValue, 7);
    EXPECT_EQ(m.currentIcon, 0);
    m.SetNextAdCounter(AdTypes::BANNER);
    // All types draw from one seed, so this first banner reshuffle takes 8 and does not start a
    // count of its own.
    EXPECT_EQ(m.seedValue, 8);
    // Successive interstitial requests walk the stills 0, 1, 0.
    std::vector<int32_t> stills;
    // The project has two stills and its counter stands at 1 from the start. The first request
    // wraps it to 0, the second moves it to 1 and the third wraps again.
    for (int i = 0; i < 3; ++i) {
        m.RequestInterstitialAd();
        stills.push_back(m.adData[0].interstitialFileCounter);
    }
    EXPECT_EQ(stills, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(CrossPromoTest, HostileLinksFromTheServerWriteNothingAndLeaveTheTypeNotReady) {
    // Three ways out of the cache folder: climbing with "..", an absolute path, and backslashes as
    // separators. Four backslashes in the source put two in the row, which is how JSON writes one.
    const std::vector<std::string> rows{Row(101, 1, "../../escape.png"), Row(101, 2, "/tmp/abs.png"),
                                        Row(101, 4, "101\\\\..\\\\clip.mp4")};
    StartWith("{\"Data\":[{\"Id\":101}]}\n{\"Data\":[]}", rows);
    Run();
    EXPECT_FALSE(AnyReady(Manager()));
    // The two are the project list and creative list posts; a link is checked before its download
    // is requested, not after.
    EXPECT_EQ(Transport().Sent().size(), 2u); // no creative was asked for
    EXPECT_FALSE(fs::exists(Data().parent_path() / "escape.png"));
    EXPECT_TRUE(
        engine::Log::Contains("Ads download Failed. The creative link is not a path inside the cache"));
}

TEST_F(CrossPromoTest, ConfigurationCleansFoldersOfProjectsNoLongerPromoted) {
    // Three kinds of folder: a numeric name that is not in the new list is removed, a promoted
    // project keeps even files that no row mentions, and a name that is not a project id is left
    // alone.
    PlaceFile("42/icon.png", "x", 1.0);
    PlaceFile("101/old.png", "x", 1.0);
    PlaceFile("notes/readme.png", "x", 1.0);
    AnswerCreatives(Clip());
    StartWith(ProjectList(), Rows());
    Run();
    EXPECT_FALSE(fs::exists(Data() / "42"));
    EXPECT_TRUE(fs::exists(Data() / "101" / "old.png"));
    EXPECT_TRUE(fs::exists(Data() / "notes" / "readme.png"));
    // A failed list deletes nothing.
    PlaceFile("42/icon.png", "x", 1.0);
    StartEngine();
    // The connection error ends the start before there is a list to compare with, so the clean-up
    // must not take the lack of a list for an empty one.
    Transport().Answer(kProjectListUrl,
                       engine::ScriptedReply::Failure(engine::HttpErrorKind::Connection, "refused"));
    Manager().Initialize();
    Run();
    EXPECT_TRUE(fs::exists(Data() / "42" / "icon.png"));
}

// ------------------------------------------------------------------ display

class CrossPromoShowTest : public CrossPromoTest {
protected:
    // The base set-up comes first because the scripted transport belongs to its engine. The log is
    // cleared last, so the tests of this class see only what the display calls write.
    void SetUp() override {
        CrossPromoTest::SetUp();
        AnswerCreatives(Clip());
        StartWith(ProjectList(), Rows());
        Run();
        ASSERT_TRUE(Manager().isIconAdReady);
        engine::Log::ClearHistory();
    }
};

TEST_F(CrossPromoShowTest, IconShowBuildsIntoOneViewAndRequestsTheNext) {
    TamberAds& m = Manager();
    // Two steps of indexing: currentIcon is a position in the shuffled IconAds, and the value
    // found there is the index into adData. It is read before ShowIconAd, which moves currentIcon
    // on.
    const int32_t k = m.IconAds[static_cast<size_t>(m.currentIcon)];
    m.ShowIconAd();
    ASSERT_EQ(Views<FakeIconView>().size(), 1u);
    ASSERT_EQ(Views<FakeIconView>()[0]->Calls.size(), 1u);
    EXPECT_EQ(Views<FakeIconView>()[0]->Calls[0].Name, m.adData[static_cast<size_t>(k)].name);
    ASSERT_TRUE(m.icon);
    // The loaded texture remembers its file, which proves that the picture came from the cache and
    // belongs to the same record as the name.
    EXPECT_EQ(m.icon->File, Data() / m.adData[static_cast<size_t>(k)].iconFileLink);
    // The list has three entries, so the position moves from 0 to 1 without a reshuffle.
    EXPECT_NE(m.currentIcon, 0); // the next creative was requested (cached ones are ready at once)
    Run();
    m.ShowIconAd();
    // The second show finds the existing view and fills it again: still one view, now with two
    // recorded calls.
    EXPECT_EQ(Views<FakeIconView>().size(), 1u); // refreshed in place
    EXPECT_EQ(Views<FakeIconView>()[0]->Calls.size(), 2u);
}

TEST_F(CrossPromoShowTest, AMissingFileShowsNothingRequestsNothingAndSaysNothing) {
    TamberAds& m = Manager();
    const int32_t k = m.IconAds[static_cast<size_t>(m.currentIcon)];
    // The ready flag was set at download time and does not follow the disk, so the show call has
    // to look for the file again itself.
    fs::remove(Data() / m.adData[static_cast<size_t>(k)].iconFileLink);
    const size_t sent = Transport().Sent().size();
    m.ShowIconAd();
    EXPECT_TRUE(Views<FakeIconView>().empty());
    // The flag stays set and no request goes out, so a missing file does not move the rotation on.
    EXPECT_TRUE(m.isIconAdReady);
    EXPECT_EQ(Transport().Sent().size(), sent);
    EXPECT_TRUE(engine::Log::History().empty());
}

TEST_F(CrossPromoShowTest, RefusalsSayTheirTypeAndChangeNothing) {
    TamberAds& m = Manager();
    // The types are still ready at this point, so for those the refusal comes from the enabled
    // check alone.
    enabled_ = false;
    m.ShowIconAd();
    m.ShowBannerAd();
    EXPECT_FALSE(m.ShowInterstitialAd());
    EXPECT_FALSE(m.ShowInterstitialVideoAd());
    EXPECT_FALSE(m.ShowNativeAd());
    EXPECT_FALSE(m.ShowNativeVideoAd());
    m.ShowVideoAd();
    // Has its own wording, "Video Ad not enabled !", unlike the shared sentence of the other
    // calls.
    m.ShowVideoWithPosition(1, 2);
    for (const char* text :
         {"Icon Ad either not enabled or not ready!", "Banner Ad either not enabled or not ready!",
          "Interstitial Ad either not enabled or not ready!",
          "Interstitial Video Ad either not enabled or not ready!",
          "Native Ad either not enabled or not ready!", "Native Video Ad either not enabled or not ready!",
          "Video Ad either not enabled or not ready!", "Video Ad not enabled !"}) {
        // The prefix matters: without it "Video Ad either not enabled" would also be found inside
        // the interstitial video and native video messages.
        EXPECT_TRUE(engine::Log::Contains(std::string("AdRelayKit: ") + text)) << text;
    }
    EXPECT_TRUE(Views<FakeIconView>().empty());
    EXPECT_TRUE(Views<FakeInterstitialView>().empty());
    EXPECT_TRUE(Views<FakeVideoView>().empty());
    EXPECT_TRUE(m.isIconAdReady);
    // A type whose template is missing shows nothing and says so.
    enabled_ = true;
    // Enabled and ready, so the call gets as far as looking for the template. The ready flag must
    // survive, as the creative was not used.
    m.ShowBannerAd();
    EXPECT_TRUE(engine::Log::Contains("Banner view template is missing; nothing shown"));
    EXPECT_TRUE(m.isBannerAdReady);
}

TEST_F(CrossPromoShowTest, InterstitialsShareTheIntervalAndClosingRestartsIt) {
    TamberAds& m = Manager();
    // The type is enabled and ready, so only the interval can refuse here. A refusal keeps the
    // creative ready for the next attempt.
    intervalOver_ = false;
    EXPECT_FALSE(m.ShowInterstitialAd());
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Cannot show interstitial before 30 seconds !"));
    EXPECT_TRUE(m.isInterstitialAdReady);
    intervalOver_ = true;
    ASSERT_TRUE(m.ShowInterstitialAd());
    ASSERT_EQ(Views<FakeInterstitialView>().size(), 1u);
    EXPECT_TRUE(m.interstitialIcon && m.interstitialAdImage);
    Views<FakeInterstitialView>()[0]->Close();
    // Frames have to run before the closed view is gone from the world and can no longer be found.
    Run(0.1);
    EXPECT_EQ(intervalRestarts_, 1);
    EXPECT_TRUE(Views<FakeInterstitialView>().empty());
    // Closing also drops the manager's reference to the picture, not just the view.
    EXPECT_FALSE(m.interstitialIcon);
    EXPECT_FALSE(m.ShowInterstitialAd()); // inside the restarted interval
}

TEST_F(CrossPromoShowTest, DestroyRemovesEveryViewOfTheTypeEvenUnreferencedOnes) {
    TamberAds& m = Manager();
    m.ShowIconAd();
    // With the reference gone the next show builds a second view. DestroyAd therefore has to
    // search the world by view type; going by its own pointer it would leave the first one on
    // screen.
    m.iconAdView = nullptr; // the manager lost track of it
    Run();
    m.ShowIconAd();
    ASSERT_EQ(Views<FakeIconView>().size(), 2u);
    m.DestroyAd(AdTypes::ICON);
    Run(0.1);
    EXPECT_TRUE(Views<FakeIconView>().empty());
    EXPECT_FALSE(m.icon);
}

TEST_F(CrossPromoTest, VideoWaitsForReadinessAndTheWaitEndsLeavingTheMainMenu) {
    // The cached clip is removed before the restart, or it would be reused and be ready at once.
    // The delay of 120 keeps the reply away beyond the one second run here, and the assertion
    // confirms that the video is still missing.
    const auto startWithLateVideo = [this] {
        fs::remove(Data() / "101" / "clip.mp4");
        StartEngine();
        AnswerCreatives();
        Transport().Answer(CreativeUrl("101/clip.mp4"), engine::ScriptedReply::Ok(Clip(), 120));
        StartWith(ProjectList(), Rows());
        Run(1.0);
        ASSERT_FALSE(Manager().isVideoAdReady);
    };
    startWithLateVideo();
    Manager().ShowVideoAd(); // not ready yet: waits, once however often asked
    Manager().ShowVideoAd();
    EXPECT_TRUE(engine::Log::Contains("AdRelayKit: Video Ad not ready yet!"));
    // Two calls leave one subscriber. A second one would show the video twice when the event
    // fires.
    EXPECT_EQ(TamberAds::OnVideoAdReady.Count(), 1u);
    EXPECT_TRUE(Views<FakeVideoView>().empty());
    Run();
    ASSERT_EQ(Views<FakeVideoView>().size(), 1u); // shown by itself when ready
    EXPECT_EQ(Views<FakeVideoView>()[0]->Calls.size(), 1u);
    EXPECT_EQ(Views<FakeVideoView>()[0]->Calls[0].Video, (Data() / "101" / "clip.mp4").string());

    // Entering the main menu keeps the wait; leaving for the game drops it.
    startWithLateVideo();
    // The positioned call waits through the same event, so it follows the same rule on scene
    // changes.
    Manager().ShowVideoWithPosition(5.0f, 6.0f);
    World().Scenes().ChangeSceneNow("MainMenu");
    EXPECT_EQ(TamberAds::OnVideoAdReady.Count(), 1u);
    World().Scenes().ChangeSceneNow("GamePlay");
    EXPECT_EQ(TamberAds::OnVideoAdReady.Count(), 0u);
    Run();
    // Only the wait was dropped: the download finishes and the type becomes ready, but nothing
    // shows itself during the game.
    EXPECT_TRUE(Manager().isVideoAdReady);
    EXPECT_TRUE(Views<FakeVideoView>().empty());

    // DestroyAd(VIDEO) releases each player's target and drops a wait.
    World().Scenes().ChangeSceneNow("MainMenu");
    // The video is ready by now, so this call shows it at once and subscribes nothing.
    Manager().ShowVideoAd();
    ASSERT_EQ(Views<FakeVideoView>().size(), 1u);
    FakeVideoView* view = Views<FakeVideoView>()[0];
    // A wait is added by hand because a ready video does not start one; DestroyAd must remove it
    // along with the view.
    TamberAds::OnVideoAdReady.Subscribe(&Manager(), &TamberAds::ShowVideoAd);
    Manager().DestroyAd(AdTypes::VIDEO);
    // Checked before the next frames run, since the view pointer must not be used once the object
    // has been removed.
    EXPECT_EQ(view->Released, 1);
    EXPECT_EQ(TamberAds::OnVideoAdReady.Count(), 0u);
    Run(0.1);
    EXPECT_TRUE(Views<FakeVideoView>().empty());
}

TEST_F(CrossPromoTest, ACachedVideoIsShownFromARelativeDataFolderAsFromAnAbsoluteOne) {
    // `--data-dir NAME` run from the folder that holds NAME names data_ relatively.
    struct StandIn {
        // The member is initialised before the constructor body changes the folder, so it holds
        // the old one. The destructor restores it even if an assertion leaves the test early,
        // which matters because the current folder is shared by the whole process.
        fs::path Started = fs::current_path();
        explicit StandIn(const fs::path& folder) { fs::current_path(folder); }
        ~StandIn() { fs::current_path(Started); }
    } standIn(Data().parent_path());
    const fs::path cached = Data() / "101" / "clip.mp4";
    // The same folder under two names: the full path, then its last part, which resolves only
    // because the process now stands in the parent.
    for (const fs::path& named : {Data(), Data().filename()}) {
        SCOPED_TRACE(named.string());
        // Each pass starts without the clip, so exactly one download is expected in both.
        fs::remove_all(Data() / "101");
        // Set before StartEngine, so that the new engine is built with this name for its data
        // folder.
        dataFolderOption_ = named;
        StartEngine();
        AnswerCreatives(Clip());
        StartWith(ProjectList(), Rows());
        Run();
        ASSERT_TRUE(Manager().isVideoAdReady);
        Manager().ShowVideoAd();
        ASSERT_EQ(Views<FakeVideoView>().size(), 1u) << "the cached video passes its check";
        EXPECT_EQ(Views<FakeVideoView>()[0]->Calls.at(0).Video, cached.string())
            << "a path that holds wherever the process stands";
        EXPECT_TRUE(fs::is_regular_file(cached));
        // Gives a wrongly deleted clip time to be requested again before the downloads are
        // counted.
        Run();
        EXPECT_EQ(Gets(CreativeUrl("101/clip.mp4")), 1) << "fetched once, not deleted and fetched again";
        EXPECT_FALSE(engine::Log::Contains("refused: no such file"));
    }
}

TEST_F(CrossPromoShowTest, ACorruptCachedCreativeIsLoggedRemovedAndSkipped) {
    TamberAds& m = Manager();
    const int32_t k = m.IconAds[static_cast<size_t>(m.currentIcon)];
    const fs::path file = Data() / m.adData[static_cast<size_t>(k)].iconFileLink;
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the icon is shown.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "garbage";
    m.ShowIconAd();
    EXPECT_TRUE(Views<FakeIconView>().empty());
    // Unlike a missing file, a damaged one is deleted and the next creative is requested; left in
    // place it would be taken from the cache again as a recent file.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(engine::Log::Contains("refused: not a PNG or JPEG picture"));
    Run();
    EXPECT_TRUE(m.isIconAdReady); // the next creative came in
}

TEST_F(CrossPromoShowTest, NativeShowsAtAPositionWithAPromoTextOfItsProject) {
    TamberAds& m = Manager();
    ASSERT_TRUE(m.ShowNativeAdWithPosition(10.0f, 20.0f));
    ASSERT_EQ(Views<FakeNativeView>().size(), 1u);
    const Shown& shown = Views<FakeNativeView>()[0]->Calls.at(0);
    EXPECT_TRUE(shown.Positioned);
    EXPECT_EQ(shown.X, 10.0f);
    // The shuffle decides which project is shown, and the text is one of that project's own or
    // empty, so each of the three results is right.
    const bool known =
        shown.Promo.empty() || shown.Promo == "Sail the frozen sea" || shown.Promo == "One more run";
    EXPECT_TRUE(known) << shown.Promo;
    EXPECT_TRUE(m.nativeIcon && m.nativeAdImage);
}

} // namespace
} // namespace test
