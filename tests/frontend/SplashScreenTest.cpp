// The splash screen: the brand logo, the stored volumes and settings put in
// place, the saved character list made as long as the characters, the save
// written, the splash sound, and the fade to the next scene after its wait
// in real time, while the sync has not answered.

#include "FrontendFixture.h"

#include "frontend/PFK_SplashScreen.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "session/GameManager.h"

#include "engine/ui/Slider.h"
#include "engine/ui/TextureImage.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::PlayerData;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::Scenes;
using Tamberworks::Playframe::Generic::SoundType;
using test::Json;
using ::testing::ElementsAre;

class SplashScreenTest : public test::FrontendTest {
protected:
    // A splash scene: the splash with its logo slot, the audio controller and the settings panel.
    void Splash(double wait = 3.0) {
        Make(Part("Logo", "TextureImage"));
        Make(Part("Settings", "PFK_GameSettings", {{"MusicSlider", Ref("Settings/Music", "Slider")}},
                  Json::array({Part("Music", "Slider", {{"Low", 0}, {"High", 1}, {"Value", 1}})})));
        Make(Part(
            "Splash", "PFK_SplashScreen",
            {{"NextScene", "MainMenu"}, {"WaitTime", wait}, {"BrandLogo", Ref("Logo", "TextureImage")}}));
    }
    // A save file from an earlier run with these character records.
    void SavedPlayers(std::vector<bool> unlocked) {
        SaveData::Instance = std::make_shared<SaveData>();
        for (bool u : unlocked)
            SaveData::Instance->PlayersData.emplace_back(u);
        SaveData::Instance->MusicVolume = 0.25f;
        Tamberworks::Playframe::PFK_SaveSystem::SaveProgress();
        SaveData::Instance.reset(); // the next start reads the file
    }
    static std::vector<bool> Unlocked() {
        std::vector<bool> flags;
        for (const PlayerData& p : SaveData::Instance->PlayersData)
            flags.push_back(p.isUnlocked);
        return flags;
    }
};

TEST_F(SplashScreenTest, TheSavedCharacterListGrowsToTheNumberOfCharactersAndNeverShrinks) {
    struct Case {
        const char* Name;
        std::optional<std::vector<bool>> Saved; // none: a first start, no save file
        int32_t Total;
        std::vector<bool> After;
    };
    const Case cases[] = {
        {"a first start", std::nullopt, 3, {true, false, false}},
        {"one record, three characters", std::vector<bool>{true}, 3, {true, false, false}},
        {"a bought character stays bought",
         std::vector<bool>{true, false, true},
         4,
         {true, false, true, false}},
        {"five records, three characters",
         std::vector<bool>{true, true, false, false, true},
         3,
         {true, true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartEngine();
        if (c.Saved) SavedPlayers(*c.Saved);
        PFKSettings::Instance().TotalPlayers = c.Total;
        Audio();
        Splash();
        Step();
        EXPECT_EQ(Unlocked(), c.After);
        // Written at once: a restart now reads the same list.
        SaveData::Instance.reset();
        GameManager::Instance().InitializeGame();
        EXPECT_EQ(Unlocked(), c.After) << "the save file holds the aligned list";
    }
}

TEST_F(SplashScreenTest, TheSplashShowsTheLogoPlaysItsSoundAppliesTheStoredSettingsAndMovesOnInRealTime) {
    std::filesystem::create_directories(assets_.Path() / "Resources/Tamberworks/BrandLogo");
    std::ofstream(assets_.Path() / "Resources/Tamberworks/BrandLogo/FrostvaleStudio.png") << "png";
    PFKSettings::Instance().ProjectData_Google.Brand = Tamberworks::Shared::Brands::FrostvaleStudio;
    SavedPlayers({true});
    test::FrontendSFXRecorder& audio = Audio();
    Splash(3.0);
    World().GetTime().SetTimeScale(0.0f); // a paused game does not hold the splash
    Step(0.5);

    const auto* logo = World().Find("Logo")->Get<engine::TextureImage>();
    ASSERT_TRUE(logo->Texture);
    EXPECT_EQ(logo->Texture->ResourcePath, "Tamberworks/BrandLogo/FrostvaleStudio");
    EXPECT_EQ(World().GetTime().TargetFrameRate(), 60);
    EXPECT_THAT(audio.Effects, ElementsAre(SoundType::GameSplash));
    EXPECT_FLOAT_EQ(World().Find("Settings/Music")->Get<engine::Slider>()->Value(), 0.25f)
        << "the settings panel shows the stored volume";

    // It started at 0.5 s of real time.
    RunSeconds(2.75, 0.25);
    EXPECT_TRUE(entered_.empty()) << "2.75 s after it started";
    RunSeconds(0.75, 0.25);
    EXPECT_THAT(entered_, ElementsAre("MainMenu"));
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::SplashScreen);
    EXPECT_THAT(audio.Effects, ElementsAre(SoundType::GameSplash)) << "played once";
}

TEST_F(SplashScreenTest, WithoutTheAudioControllerOrTheSettingsPanelTheSplashSaysSoAndGoesOn) {
    Make(Part("Splash", "PFK_SplashScreen", {{"WaitTime", 1}}));
    Step();
    EXPECT_TRUE(engine::Log::Contains("the splash scene has no PFK_SFXController"));
    EXPECT_TRUE(engine::Log::Contains("the splash scene has no PFK_GameSettings"));
    RunSeconds(1.5);
    EXPECT_THAT(entered_, ElementsAre("MainMenu"));
}

} // namespace
