// The project settings record and the mediation settings it feeds.

#include "support/TestEngine.h"

#include "ads/AdsTypes.h"
#include "ads/RelaySettings.h"
#include "kit/PFKSettings.h"
#include "kit/SharedUtils.h"

#include "engine/assets/Resources.h"

#include <fstream>
#include <ostream>
#include <sys/stat.h>

using namespace Tamberworks;
using namespace Tamberworks::Playframe;
using Tamberworks::Relay::RelaySettings;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using Tamberworks::Shared::Platforms;
using Tamberworks::Shared::SharedUtils;

namespace {

// Drives one process-wide settings record through static calls and checks what the getters return
// and what reaches RelaySettings and SharedUtils. Because these classes keep static state, Reset
// runs before and after each test so that a value set in one does not leak into the next. Tests
// change the record through the reference from Instance(), or write staging.json in the test's
// data directory and hand it to LoadFromFile. The parameterized fixture near the end reuses this
// set-up for files that must be refused.
class SettingsTest : public test::EngineTest {
protected:
    // The base set-up runs first and TearDown mirrors the order, so both resets happen while what
    // the base fixture provides is in place.
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    // SharedUtils is reset along with the two records because OverrideSharedData writes the
    // platform, brand, category, project id and log switch there.
    static void Reset() {
        Relay::RegisterAdsTypes(); // connects the identity copy to the mediation settings
        PFKSettings::ResetInstance();
        RelaySettings::ResetInstance();
        SharedUtils::ResetToDefaults();
    }
};

TEST_F(SettingsTest, DefaultsWithoutAResource) {
    // The fixture assets hold no settings records.
    // The record's own default; the shipped record gives the game's count.
    EXPECT_EQ(PFKSettings::GetPlayableLevels(), 10);
    EXPECT_EQ(PFKSettings::GetTotalPlayers(), 3);
    EXPECT_FLOAT_EQ(PFKSettings::GetPauseTimeScale(), 0.01f);
    EXPECT_FLOAT_EQ(PFKSettings::GetDefaultTimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(PFKSettings::GetFadeSpeed(), 1.5f);
    EXPECT_EQ(PFKSettings::GetProjectID(), 0);
    EXPECT_TRUE(PFKSettings::GetLockLevels());
    EXPECT_TRUE(PFKSettings::EnableFadeTransition());
    EXPECT_EQ(PFKSettings::GetProjectStage(), Stage::TESTING);
    // Unset links hold a placeholder text, so a test for an empty string does not detect them.
    // GetMoreGamesURL is dereferenced because it can come back without a value, as it does for
    // UDP.
    for (const std::string& link :
         {PFKSettings::GetRateUsURL(), *PFKSettings::GetMoreGamesURL(), PFKSettings::GetFacebookURL(),
          PFKSettings::GetInstagramURL(), PFKSettings::GetYoutubeURL()}) {
        EXPECT_EQ(link, "Not Fetched");
    }
    EXPECT_FALSE(PFKSettings::GetBrandLogo());
    EXPECT_TRUE(RelaySettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(RelaySettings::GetAdTimer(), 20.0f);
    EXPECT_EQ(RelaySettings::GetBannerSize(), Relay::BannerSizes::SMART);
    EXPECT_EQ(RelaySettings::GetBannerPosition(), 2);
    EXPECT_FALSE(RelaySettings::EnableBannerAd());
    EXPECT_TRUE(RelaySettings::EnableNativeVideoAd());
}

TEST_F(SettingsTest, TheGamesShippedRecordsLoad) {
    // The old engine is destroyed before the new one is built. Assigning the new one directly
    // would construct it while the first was still alive.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
    // Clearing here limits the last check of this test to messages logged from the first
    // Instance() call on.
    engine::Log::ClearHistory();
    EXPECT_TRUE(PFKSettings::Instance().EnableLogs) << "logs are on while the game is being tested";
    EXPECT_EQ(PFKSettings::GetProjectStage(), Stage::TESTING);
    // Seven matches the number of PlacementNames values, MainMenu (0) to LevelFailed (6). Just the
    // count is checked, not that each name occurs once.
    EXPECT_EQ(PFKSettings::Instance().AdPlacement.size(), 7u);
    EXPECT_EQ(PFKSettings::GetProjectInfo().ProjectName, "Survival");
    // The gameplay scene has five levels; a larger count would offer levels
    // that do not exist and never show the game-complete panel after the last.
    EXPECT_EQ(PFKSettings::GetPlayableLevels(), 5) << "the number of levels in the GamePlay scene";
    // A Status tests true on success, so the reason is added to the output only when the check
    // fails.
    const engine::Status signature = PFKSettings::ValidateSignature(PFKSettings::GetSignature());
    EXPECT_TRUE(signature) << (signature ? "" : signature.Reason());
    EXPECT_TRUE(RelaySettings::GetLogs());
    // The mediation settings must carry the same signature as the project record, so a change to
    // one has to be matched in the other.
    EXPECT_EQ(RelaySettings::GetSignature(), PFKSettings::GetSignature());
    EXPECT_FALSE(engine::Log::Contains("not a settings record"));
}

TEST_F(SettingsTest, UdpBuildLinksAndSharedPlatform) {
    auto& settings = PFKSettings::Instance();
    settings.Platform = Platforms::UDP;
    // The record keeps separate project data for each platform. With Platform set to UDP, the
    // brand and category checked below have to come from this member and not from
    // ProjectData_Google.
    settings.ProjectData_UDP = ProjectInfo("Castaway", Shared::Brands::Cobaltmoss,
                                           Shared::ProjectCategory::Adventure, "com.cobaltmoss.castaway");
    settings.EnableLogs = true;
    settings.ProjectID = 42;
    EXPECT_EQ(PFKSettings::GetRateUsURL(), "UPD RateUs");
    EXPECT_FALSE(PFKSettings::GetMoreGamesURL());

    // This one call carries the values to both SharedUtils and RelaySettings. Code that must tell
    // UDP from Google therefore has to ask PFKSettings or RelaySettings, since SharedUtils reports
    // Google for both.
    PFKSettings::OverrideSharedData();
    EXPECT_EQ(SharedUtils::Platform, Platforms::Google) << "the shared platform never holds UDP";
    EXPECT_EQ(RelaySettings::GetPlatform(), Platforms::UDP) << "the mediation settings keep it";
    EXPECT_EQ(SharedUtils::Brand, Shared::Brands::Cobaltmoss);
    EXPECT_EQ(RelaySettings::GetBrand(), Shared::Brands::Cobaltmoss);
    EXPECT_EQ(SharedUtils::Category, Shared::ProjectCategory::Adventure);
    EXPECT_EQ(SharedUtils::ProjectID, 42);
    EXPECT_TRUE(SharedUtils::EnableLogs);
    EXPECT_TRUE(RelaySettings::GetLogs());
}

TEST_F(SettingsTest, PlacementLookupTakesTheFirstMatch) {
    EXPECT_FALSE(PFKSettings::GetPlacementByName(PlacementNames::MainMenu)) << "empty list: none";
    // LevelFailed sits at index 0, which is the numeric value of MainMenu, so a lookup that used
    // the name as an index would return the wrong entry. The two MainMenu entries differ in both
    // Use and PlacementType, which shows that index 1 was chosen over index 2.
    PFKSettings::OverridePlacements({{false, PlacementNames::LevelFailed, PlacementTypes::Network},
                                     {true, PlacementNames::MainMenu, PlacementTypes::CrossPromo},
                                     {false, PlacementNames::MainMenu, PlacementTypes::Both}});
    auto found = PFKSettings::GetPlacementByName(PlacementNames::MainMenu);
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->Use);
    EXPECT_EQ(found->PlacementType, PlacementTypes::CrossPromo);
    // A filled list without the name gives no value, just as the empty list did, so callers must
    // test the result before using it.
    EXPECT_FALSE(PFKSettings::GetPlacementByName(PlacementNames::PauseScreen));
}

TEST_F(SettingsTest, SignatureLengthBounds) {
    struct Case {
        size_t Length;
        bool Valid;
    };
    // Both limits are inclusive: 35 and 55 characters pass, while 34 and 56 fail.
    for (const Case c : {Case{34, false}, Case{35, true}, Case{55, true}, Case{56, false}}) {
        PFKSettings::Instance().UserSignature = std::string(c.Length, 's');
        const engine::Status signature = PFKSettings::ValidateSignature(PFKSettings::GetSignature());
        EXPECT_EQ(signature.IsOk(), c.Valid) << c.Length;
        if (!c.Valid) {
            EXPECT_EQ(signature.Reason(), "Please provide a valid user signature !") << c.Length;
        }
    }
    // An empty signature has a reason of its own. It is also shorter than 35, so the check for
    // empty has to come before the check of the length.
    const engine::Status empty = PFKSettings::ValidateSignature("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.Reason(), "Please provide your user signature !");
}

// The check is of the signature it is given, so a candidate can be checked before it is
// stored; the stored one must not decide.
TEST_F(SettingsTest, SignatureCheckReadsTheSignatureItIsGiven) {
    struct Case {
        size_t Stored;
        size_t Given;
        bool Valid;
    };
    // The stored and given lengths fall on opposite sides of the rule in these rows. With 10
    // stored and 35 given the answer is valid, and with 40 stored and 10 given it is not, so a
    // check that read the stored signature would fail each case.
    for (const Case c : {Case{0, 40, true}, Case{10, 35, true}, Case{40, 10, false}, Case{45, 56, false}}) {
        PFKSettings::Instance().UserSignature = std::string(c.Stored, 's');
        const engine::Status signature = PFKSettings::ValidateSignature(std::string(c.Given, 'g'));
        EXPECT_EQ(signature.IsOk(), c.Valid) << c.Stored << " stored, " << c.Given << " given";
        // The reason is read just for a real refusal. A signature accepted by mistake is already
        // reported by the line above.
        if (!c.Valid && !signature) {
            EXPECT_EQ(signature.Reason(), "Please provide a valid user signature !") << c.Given;
        }
    }
}

TEST_F(SettingsTest, OverridesAndCopies) {
    auto& settings = PFKSettings::Instance();
    settings.ProjectData_Google = ProjectInfo("Castaway", Shared::Brands::FrostvaleStudio,
                                              Shared::ProjectCategory::Simulation, "com.frostvale.castaway");
    settings.ProjectData_Google.Version = "1.2";
    // This is a copy by value. A reference would follow later changes to the record, and the
    // comparison below would then prove nothing.
    const PFKSettings before = settings;
    PFKSettings::CopyGoogleSettingstoOthers();
    EXPECT_EQ(settings.ProjectData_Apple, before.ProjectData_Apple) << "a Google build copies nothing";

    // The build's platform is the destination of the copy: with Amazon selected, Google's data
    // goes to ProjectData_Amazon. Version was set to "1.2" above so that an empty one here shows
    // it was left out.
    settings.Platform = Platforms::Amazon;
    PFKSettings::CopyGoogleSettingstoOthers();
    EXPECT_EQ(settings.ProjectData_Amazon.ProjectName, "Castaway");
    EXPECT_EQ(settings.ProjectData_Amazon.Version, "") << "version and build code start empty";
    EXPECT_EQ(PFKSettings::GetBrand(), Shared::Brands::FrostvaleStudio);

    // The third flag is the one false value and the two campaign types differ, so arguments stored
    // in the wrong member show up in the checks below.
    PFKSettings::OverrideProjectSettings(true, true, false, true, CampaignType::BrandCampaign,
                                         CampaignType::CategoryCampaign);
    EXPECT_TRUE(settings.EnableTestAds);
    EXPECT_TRUE(PFKSettings::IsAdvertisementsEnabled());
    EXPECT_FALSE(PFKSettings::IsCrossPromoEnabled());
    EXPECT_EQ(settings.CampaignType, CampaignType::BrandCampaign);
    EXPECT_EQ(settings.ReceiveUniversalAds, CampaignType::CategoryCampaign);

    settings.InterstitialAds = {"Promo/One"};
    settings.Icon = "Promo/Icon";
    PFKSettings::ResetAdvertisementsData();
    EXPECT_TRUE(settings.InterstitialAds.empty());
    EXPECT_TRUE(settings.Icon.empty());
    // The reference taken at the start is still read after this call, so the reset has to change
    // the record in place and not replace the object.
    PFKSettings::ResetAllSettings();
    EXPECT_EQ(settings.ProjectData_Google, ProjectInfo());
}

TEST_F(SettingsTest, AdTimerLengthComesOnlyFromTheBuildsPlatform) {
    // The timer is on by default, so it is switched off first. Otherwise the check after
    // SetAdTimer would pass even if that call did not enable it.
    RelaySettings::Instance().EnableTimer = false;
    // A call for another platform still turns the timer on but leaves its length alone: 45 for
    // Apple keeps the default 20, while 30 for Google is taken.
    RelaySettings::SetAdTimer(45.0f, Platforms::Apple);
    EXPECT_TRUE(RelaySettings::IsAdTimerEnabled());
    EXPECT_FLOAT_EQ(RelaySettings::GetAdTimer(), 20.0f);
    RelaySettings::SetAdTimer(30.0f, Platforms::Google);
    EXPECT_FLOAT_EQ(RelaySettings::GetAdTimer(), 30.0f);
}

TEST_F(SettingsTest, RecordsLoadFromAFileAndNameEnumerations) {
    const auto file = data_.Path() / "staging.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadFromFile opens the file. Enumerations are accepted by name ("Apple") or by number (2 for
    // Both).
    std::ofstream(file) << R"({"ProjectID": 7, "Platform": "Apple", "PlayableLevels": 4,
        "ProjectData_Apple": {"ProjectName": "Castaway", "Brand": "SilverreedGames"},
        "AdPlacement": [{"Use": true, "PlacementName": "LevelComplete", "PlacementType": 2}]})";
    ASSERT_TRUE(PFKSettings::LoadFromFile(file));
    EXPECT_EQ(PFKSettings::GetProjectID(), 7);
    EXPECT_EQ(PFKSettings::GetPlatform(), Platforms::Apple);
    EXPECT_EQ(PFKSettings::GetPlayableLevels(), 4);
    EXPECT_EQ(PFKSettings::GetTotalPlayers(), 3) << "members the file leaves out keep their defaults";
    EXPECT_EQ(PFKSettings::GetBrand(), Shared::Brands::SilverreedGames);
    ASSERT_TRUE(PFKSettings::GetPlacementByName(PlacementNames::LevelComplete));
    EXPECT_EQ(PFKSettings::GetPlacementByName(PlacementNames::LevelComplete)->PlacementType,
              PlacementTypes::Both);

    // Opening the stream again truncates the file, so nothing of the good record remains in it.
    std::ofstream(file) << "{ broken";
    EXPECT_FALSE(PFKSettings::LoadFromFile(file));
    EXPECT_EQ(PFKSettings::GetProjectID(), 7) << "a bad file leaves the record in use";
    EXPECT_FALSE(PFKSettings::LoadFromFile(data_.Path() / "absent.json"));
}

// A settings file given on the command line that cannot be a settings record:
// refused with the reason, and the record in use is left as it was.
struct RefusedSettings {
    const char* Name;
    // Held as a string because two cases build their text by joining pieces; the name and reason
    // point to literals.
    std::string Text;
    // Part of the expected log message, looked for as a substring.
    const char* Reason;
    bool Fifo = false; // a named pipe in place of the file, which nothing writes to
};

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const RefusedSettings& file, std::ostream* out) {
    *out << file.Name;
}

class SettingsRefusedFileTest : public SettingsTest, public ::testing::WithParamInterface<RefusedSettings> {};

TEST_P(SettingsRefusedFileTest, IsRefusedWithItsReason) {
    const auto file = data_.Path() / "staging.json";
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it like a regular file would hang the test instead of failing it.
    if (GetParam().Fifo)
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
        std::ofstream(file, std::ios::binary) << GetParam().Text;
    engine::Log::ClearHistory();
    EXPECT_FALSE(PFKSettings::LoadFromFile(file)) << "returns rather than waiting for a writer";
    EXPECT_TRUE(engine::Log::Contains(file.string())) << "the log names the file";
    EXPECT_TRUE(engine::Log::Contains(GetParam().Reason)) << "the log says why";
    // Two cases put ProjectID 7 ahead of the part that is refused. A loader that stored members as
    // it read them would leave 7 here instead of the default 0.
    EXPECT_EQ(PFKSettings::GetProjectID(), 0) << "the record in use is unchanged";
}

// Each text breaks one rule. 1e400 is beyond the largest double, about 1.8e308, and 100000
// brackets far exceed the 64 levels allowed. The oversized text is a valid 16-byte object followed
// by spaces, which JSON permits, so its size alone is at fault. The expected message spells out
// 4194304 and must change together with RecordFileLimit. The last argument names the cases, and
// GoogleTest needs those names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusedFileTest,
    ::testing::Values(RefusedSettings{"NumberBeyondADouble", R"({"ProjectID": 1e400})", "number overflow"},
                      RefusedSettings{"NestedTooDeep",
                                      R"({"ProjectID": 7, "AdPlacement": )" + std::string(100000, '[') +
                                          std::string(100000, ']') + "}",
                                      "nests deeper than 64 levels"},
                      RefusedSettings{"LargerThanARecord",
                                      R"({"ProjectID": 7})" + std::string(engine::RecordFileLimit, ' '),
                                      "bytes, more than the 4194304 bytes allowed"},
                      RefusedSettings{"Fifo", "", "is a FIFO, not a regular file", true}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
