/*
 * Lets a test play the cross-promotion flow from the server's lists to the views without a
 * network. StartEngine builds the engine, adds the manager and gives it host callbacks that read
 * the fixture's flags. StartWith then scripts the two list replies and initializes the manager,
 * and Run advances the clock so that the replies are handled. What reaches the views is kept as
 * Shown records, and what was requested is counted from the transport. The shared settings and the
 * manager's events are static and outlive an engine, so they are reset around every start.
 */
#pragma once
// A headless engine whose HTTP runs on the scripted transport, a manager on a
// persistent object with a host the test controls, stand-in views that record
// what the display control asked of them (the real views are built
// elsewhere), and server replies for three promoted projects.

#include "crosspromo/AdViewContracts.h"
#include "crosspromo/CrossPromoTypes.h"
#include "crosspromo/TamberAds.h"
#include "kit/SharedUtils.h"

#include "support/TestEngine.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/services/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace test {

using Tamberworks::Shared::AdTypes;
using Tamberworks::Shared::SharedUtils;
using Tamberworks::TamberAds::TamberAds;

inline constexpr const char* kServer = "https://server.test";
inline const std::string kProjectListUrl = std::string(kServer) + "/tamberads/scripts/fetchcpproject.php";
inline const std::string kCreativeListUrl = std::string(kServer) + "/tamberads/scripts/fetchcpadurl.php";
// The link is appended unchanged, so "101/icon.png" is expected below tamberads/ads/ with its
// project folder.
inline std::string CreativeUrl(const std::string& link) {
    return std::string(kServer) + "/tamberads/ads/" + link;
}

// One record serves all four kinds of view; fields that a kind doesn't receive stay empty.
// Positioned tells a request at (0, 0) from one without a position.
struct Shown {
    std::string Name, Promo, Url, Video;
    float X = 0, Y = 0;
    bool Positioned = false;
};

class FakeIconView : public engine::Behaviour, public Tamberworks::TamberAds::IconAdContract {
public:
    static constexpr const char* TypeName = "FakeIconView";
    // Calls are appended and not cleared by the view, so the size counts the requests and the last
    // entry is the newest.
    std::vector<Shown> Calls;
    void CreateAd(TamberAds&, const std::string& name, const std::string& url) override {
        Calls.push_back({name, {}, url, {}, 0, 0, false});
    }
};

class FakeInterstitialView : public engine::Behaviour, public Tamberworks::TamberAds::InterstitialAdContract {
public:
    static constexpr const char* TypeName = "FakeInterstitialView";
    std::vector<Shown> Calls;
    // Null until the first CreateAd and not owned. Close dereferences it, so a test must have had
    // an ad created before closing it.
    TamberAds* Manager = nullptr;
    void CreateAd(const std::string& name, const std::string& promo, const std::string& url,
                  TamberAds& tamberAds) override {
        Calls.push_back({name, promo, url, {}, 0, 0, false});
        Manager = &tamberAds;
    }
    // What the real view's close button does.
    void Close() {
        Manager->RestartInterstitialInterval();
        Manager->DestroyAd(AdTypes::INTERSTITIAL);
    }
};

class FakeVideoView : public engine::Behaviour, public Tamberworks::TamberAds::VideoAdContract {
public:
    static constexpr const char* TypeName = "FakeVideoView";
    std::vector<Shown> Calls;
    // Counts the releases, so that a test can tell one from none or from several.
    int Released = 0;
    void CreateAd(const std::string& video, const std::string& name, const std::string& url,
                  TamberAds&) override {
        // The contract passes the video first, while Shown lists name, promo, url and video. The
        // omitted position fields keep their defaults, so Positioned is false.
        Calls.push_back({name, {}, url, video});
    }
    void CreateAdWithPosition(float x, float y, const std::string& video, const std::string& name,
                              const std::string& url, TamberAds&) override {
        Calls.push_back({name, {}, url, video, x, y, true});
    }
    void ReleaseRenderTarget() override { ++Released; }
};

class FakeNativeView : public engine::Behaviour, public Tamberworks::TamberAds::NativeAdContract {
public:
    static constexpr const char* TypeName = "FakeNativeView";
    std::vector<Shown> Calls;
    void CreateAd(TamberAds&, const std::string& name, const std::string& promo,
                  const std::string& url) override {
        Calls.push_back({name, promo, url, {}, 0, 0, false});
    }
    void CreateAdWithPosition(TamberAds&, float x, float y, const std::string& name, const std::string& promo,
                              const std::string& url) override {
        Calls.push_back({name, promo, url, {}, x, y, true});
    }
};

// A PNG header of the given size: all the budget check reads.
inline std::string Png(uint32_t width, uint32_t height) {
    // The length is explicit here and below. The five bytes after the size contain zeros, at which
    // a C string would end.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // PNG stores numbers with the highest byte first: 256 becomes the bytes 0, 0, 1, 0.
    const auto be32 = [&bytes](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    // The length of the IHDR data: four bytes of width, four of height and five more make 13.
    be32(13);
    bytes += "IHDR";
    be32(width);
    be32(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0); // checksum: not read
    return bytes;
}

// A creative row as the server writes it.
inline std::string Row(int project, int adType, const std::string& link, const std::string& name = "") {
    // An empty name becomes "Game 101" for project 101. Texts are inserted without escaping, so a
    // quote or backslash in a name or link would break the JSON.
    const std::string shown = name.empty() ? "Game " + std::to_string(project) : name;
    return "{\"Name\":\"" + shown + "\",\"Project\":" + std::to_string(project) +
           ",\"AdType\":" + std::to_string(adType) + ",\"FileLink\":\"" + link +
           "\",\"DownloadLink\":\"https://store.test/" + std::to_string(project) + "\"}";
}

class CrossPromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterType<FakeIconView>();
        engine::RegisterType<FakeInterstitialView>();
        engine::RegisterType<FakeVideoView>();
        engine::RegisterType<FakeNativeView>();
        Tamberworks::TamberAds::RegisterCrossPromoTypes();
        StartEngine();
    }
    void TearDown() override {
        // The engine, with the manager in it, is destroyed before the static settings and events
        // are cleared.
        engine_.reset();
        Reset();
    }
    // Without this, settings and event listeners from one test or start would still be there in
    // the next, and a listener could refer to objects that are gone.
    static void Reset() {
        SharedUtils::ResetToDefaults();
        TamberAds::OnAdsInitialized.Clear();
        TamberAds::OnVideoAdReady.Clear();
    }
    // A new engine over the same data folder: the next start of the game.
    void StartEngine() {
        // A second call within a test acts as a restart. Files in the data folder remain, while
        // the transport is new, so its scripted replies and its list of sent requests start empty.
        // The flags enabled_ and intervalOver_ and the restart count are not reset.
        engine_.reset();
        Reset();
        engine::Log::ClearHistory();
        transport_ = std::make_shared<engine::ScriptedTransport>();
        auto options = TestOptions(dataFolderOption_.empty() ? data_.Path() : dataFolderOption_,
                                   std::filesystem::path(SURVIVAL_TEST_FIXTURES) / "assets");
        options.Platform.Transport = transport_;
        options.ServerAddress = kServer;
        engine_ = std::make_unique<engine::Engine>(std::move(options));
        // Set after Reset, which would put the defaults back, and before the manager is created.
        SharedUtils::ProjectID = 1;
        SharedUtils::Signature = "sig-0123456789";
        SharedUtils::EnableLogs = true;
        World().Scenes().Register("MainMenu", "scenes/MainMenu.json");
        World().Scenes().Register("GamePlay", "scenes/GamePlay.json");
        World().Scenes().ChangeSceneNow("MainMenu");
        engine::SceneObject& object = World().CreateObject("Crosspromo");
        // Keeps the manager alive when a test changes from MainMenu to GamePlay.
        World().Scenes().KeepAcrossScenes(object);
        manager_ = &object.Add<TamberAds>();
        Tamberworks::TamberAds::CrossPromoHost host;
        // The callbacks capture the fixture, so changing a flag in mid-test takes effect at the
        // next question. The ad type is ignored: enabled_ switches all types together.
        host.IsTypeEnabled = [this](AdTypes) { return enabled_; };
        host.CanShowInterstitial = [this] { return intervalOver_; };
        // Restarting closes the gate: CanShowInterstitial then answers false until the test sets
        // intervalOver_ again. No time is measured here.
        host.RestartInterval = [this] {
            intervalOver_ = false;
            ++intervalRestarts_;
        };
        manager_->SetHost(host);
    }

    engine::World& World() { return engine_->GetWorld(); }
    engine::ScriptedTransport& Transport() { return *transport_; }
    TamberAds& Manager() { return *manager_; }
    // Names the temporary folder itself, even when dataFolderOption_ gives the engine another
    // spelling of the path.
    const std::filesystem::path& Data() const { return data_.Path(); }

    // Three projects: 101 with an icon, two stills and a video; 102 with an
    // icon and one still; 103 with an icon only.
    std::string ProjectList() const {
        // The reply is two JSON documents, one per line: the promoted ids, then their texts.
        // Project 103 has no text, which covers a promotion without a message.
        return "{\"Data\":[{\"Id\":101},{\"Id\":102},{\"Id\":103}]}\n"
               "{\"Data\":[{\"Project\":101,\"PromoMessage\":\"Sail the frozen sea\"},"
               "{\"Project\":102,\"PromoMessage\":\"One more run\"}]}";
    }
    std::vector<std::string> Rows() const {
        // The rows of one project aren't all adjacent: 102 and 103 return at the end with ad types
        // 3 and 6. AnswerCreatives scripts no reply for those two links.
        return {Row(101, 1, "101/icon.png"), Row(101, 2, "101/still-1.png"), Row(101, 2, "101/still-2.png"),
                Row(101, 4, "101/clip.mp4"), Row(102, 1, "102/icon.png"),    Row(102, 2, "102/still-1.png"),
                Row(103, 1, "103/icon.png"), Row(102, 3, "102/native.png"),  Row(103, 6, "103/reward.png")};
    }
    static std::string Wrap(const std::vector<std::string>& rows) {
        std::string text = "{\"Data\":[";
        for (size_t i = 0; i < rows.size(); ++i)
            text += (i ? "," : "") + rows[i];
        return text + "]}";
    }
    // Every picture link of Rows() answered with a small PNG; videos with `video`.
    void AnswerCreatives(const std::string& video = "") {
        for (const char* link : {"101/icon.png", "101/still-1.png", "101/still-2.png", "102/icon.png",
                                 "102/still-1.png", "103/icon.png"}) {
            Transport().Answer(CreativeUrl(link), engine::ScriptedReply::Ok(Png(256, 256)));
        }
        // Without video bytes the clip gets no scripted reply, so a test that needs it must pass
        // some.
        if (!video.empty()) Transport().Answer(CreativeUrl("101/clip.mp4"), engine::ScriptedReply::Ok(video));
    }
    void StartWith(const std::string& projectList, const std::vector<std::string>& rows) {
        // Both replies are in place before Initialize starts the flow. Nothing is awaited here;
        // the caller continues with Run.
        Transport().Answer(kProjectListUrl, engine::ScriptedReply::Ok(projectList));
        Transport().Answer(kCreativeListUrl, engine::ScriptedReply::Ok(Wrap(rows)));
        Manager().Initialize();
    }
    // Frames on the simulated clock, enough for replies and the 1-second pause.
    void Run(double seconds = 3.0) { engine_->RunFor(seconds); }

    // Compares the full address, and only with requests sent since the last StartEngine, because
    // each start has its own transport.
    int Gets(const std::string& url) const {
        int count = 0;
        for (const auto& sent : transport_->Sent())
            count += sent.Url == url ? 1 : 0;
        return count;
    }
    void PlaceFile(const std::string& link, const std::string& bytes, double ageHours) {
        const auto path = Data() / link;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of this statement. If it were still
        // open, a later flush could overwrite the time set below.
        std::ofstream(path, std::ios::binary) << bytes;
        // Uses the file clock, which last_write_time expects. The age may be fractional, hence the
        // cast from hours in double to the clock's own ticks; an age of 200 puts a file past the
        // 168-hour limit.
        const auto when = std::filesystem::file_time_type::clock::now() -
                          std::chrono::duration_cast<std::filesystem::file_time_type::duration>(
                              std::chrono::duration<double, std::ratio<3600>>(ageHours));
        std::filesystem::last_write_time(path, when);
    }
    template <class View> std::vector<View*> Views() { return World().FindAll<View>(true); }

    TempFolder data_;
    // The data folder as the command line names it, when not data_'s own absolute path.
    std::filesystem::path dataFolderOption_;
    std::shared_ptr<engine::ScriptedTransport> transport_;
    std::unique_ptr<engine::Engine> engine_;
    // Not owned: it belongs to the scene object and dangles once the engine is reset, until
    // StartEngine sets it again.
    TamberAds* manager_ = nullptr;
    bool enabled_ = true;
    bool intervalOver_ = true;
    int intervalRestarts_ = 0;
};

} // namespace test
