// The main menu: which buttons its settings show, the one scene change a
// double press makes, the loading-screen route, sharing and its thank-you,
// rating per platform, the links, the side screens, the store, resetting the
// progress, and the ads it asks for on its way in and out.

#include "FrontendFixture.h"

#include "frontend/PFK_MainMenu.h"
#include "frontend/PFK_StoreManager.h"
#include "kit/AdPlacements.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"
#include "session/GameManager.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::AdPlacements;
using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFK_MainMenu;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Stage;
using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::Scenes;
using Tamberworks::Playframe::Generic::SoundType;
using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;
using Tamberworks::Shared::Platforms;
using test::Json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Child names under "Menu". Menu() builds the objects and their references from this list and
// Shown() reports in its order, so the expected lists in the cases must keep that order too.
const char* const kParts[] = {"SurvivalButton", "ExitScreen", "RateUs",  "MoreGames", "Reset",
                              "GameStore",      "Facebook",   "Youtube", "Instagram"};

// Menu() creates the component under test from scene data, and Shown() then reads back which of
// its parts are active. Settings that matter when the menu comes up have to be written before
// Menu() is called.
class MainMenuTest : public test::FrontendTest {
protected:
    // Builds a "Menu" object with one child per name in kParts and points MainMenuUI at those
    // children. The caller's fields go in beside it, but a MainMenuUI given by the caller is
    // overwritten. The reference returned is looked up in the current world, so call Menu() again
    // after each StartEngine().
    PFK_MainMenu& Menu(Json fields = Json::object()) {
        Json ui = Json::object();
        Json children = Json::array();
        for (const char* part : kParts) {
            ui[part] = Ref(std::string("Menu/") + part);
            children.push_back({{"name", part}});
        }
        fields["MainMenuUI"] = ui;
        // Only a default: a test that passes its own NextScene keeps it. "LevelSelection" is the
        // scene the first-press test expects to enter.
        if (!fields.contains("NextScene")) fields["NextScene"] = "LevelSelection";
        Make(Part("Menu", "PFK_MainMenu", fields, children));
        return *World().FindFirst<PFK_MainMenu>();
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        // Menu() must have run first, because the object found is used at once without a null
        // check.
        for (const char* part : kParts)
            if (World().Find(std::string("Menu/") + part)->IsActive()) shown.push_back(part);
        return shown;
    }
};

TEST_F(MainMenuTest, TheSettingsDecideWhichButtonsShow) {
    struct Case {
        const char* Name;
        Platforms Platform;
        Stage ProjectStage;
        bool Store, Survival;
        const char* Social;
        std::vector<std::string> Shown;
    };
    // Contains no "Not", so the social buttons show with it. The defaults case uses "Not Fetched",
    // which hides them.
    const char* linked = "https://social.example/survival";
    // Each case lists all the visible buttons, so a button that appears wrongly fails as surely as
    // one that is missing. ExitScreen is in no list: it must start hidden whatever the settings
    // are.
    const Case cases[] = {
        {"the defaults",
         Platforms::Google,
         Stage::TESTING,
         false,
         false,
         "Not Fetched",
         {"RateUs", "MoreGames", "Reset"}},
        {"everything on",
         Platforms::Google,
         Stage::TESTING,
         true,
         true,
         linked,
         {"SurvivalButton", "RateUs", "MoreGames", "Reset", "GameStore", "Facebook", "Youtube", "Instagram"}},
        {"a UDP build hides the store, rating and more games",
         Platforms::UDP,
         Stage::TESTING,
         true,
         false,
         linked,
         {"Reset", "Facebook", "Youtube", "Instagram"}},
        {"production hides reset",
         Platforms::Apple,
         Stage::PRODUCTION,
         false,
         false,
         linked,
         {"RateUs", "MoreGames", "Facebook", "Youtube", "Instagram"}},
        {"\"Not\" as written, anywhere in the link",
         Platforms::Amazon,
         Stage::TESTING,
         false,
         false,
         "https://social.example/Notes",
         {"RateUs", "MoreGames", "Reset"}},
        {"\"not\" in lower case is a link",
         Platforms::Amazon,
         Stage::TESTING,
         false,
         false,
         "https://social.example/notes",
         {"RateUs", "MoreGames", "Reset", "Facebook", "Youtube", "Instagram"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The order matters: a fresh start first, then the settings taken from the new Instance(),
        // and Menu() last, so the menu comes up with this case's values already in place.
        StartEngine();
        PFKSettings& s = PFKSettings::Instance();
        s.Platform = c.Platform;
        s.ProjectStage = c.ProjectStage;
        s.EnableGameStore = c.Store;
        // The three links share one value, so their buttons come and go together here. A mix of
        // set and unset links is not covered by this table.
        s.SocialMedia_Facebook = s.SocialMedia_Youtube = s.SocialMedia_Instagram = c.Social;
        // Survival mode is a field of the menu component itself, while the other switches in the
        // table live in PFKSettings.
        Menu({{"EnableSurvivalMode", c.Survival}});
        EXPECT_EQ(Shown(), c.Shown);
    }
}

// Three presses arrive before a single step runs, the last one for the other mode. One scene
// entry, LevelMode still set and one button sound together show that the second and third presses
// had no effect at all.
TEST_F(MainMenuTest, TheFirstModePressChangesTheSceneAndLaterPressesAreIgnored) {
    test::FrontendSFXRecorder& audio = Audio();
    PFK_MainMenu& menu = Menu();
    menu.PlayLevelsMode();
    menu.PlayLevelsMode();
    menu.PlaySurvivalMode();
    // More than one step, so that a second scene change queued by a later press would have time to
    // show up in entered_.
    Steps(3);
    EXPECT_THAT(entered_, ElementsAre("LevelSelection"));
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::LevelMode);
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::MainMenu);
    EXPECT_EQ(audio.Count(SoundType::ButtonPressed), 1u);
}

TEST_F(MainMenuTest, SurvivalThroughTheLoadingScreenNamesTheSurvivalScene) {
    Menu({{"EnableLoadingScreen", true}, {"EnableSurvivalMode", true}, {"SurvivalModeScene", "GamePlay"}})
        .PlaySurvivalMode();
    // Two steps get as far as the loading screen. The real target is not entered yet: it waits in
    // NextSceneToLoad, where the text "GamePlay" has become Scenes::GamePlay.
    Steps(2);
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::GamePlay);
    EXPECT_EQ(GameManager::Instance().CurrentGameMode, GameMode::SurvivalMode);
    EXPECT_THAT(entered_, ElementsAre("LoadingScreen"));
}

TEST_F(MainMenuTest, SharingOffersTheGameAndThanksOnlyWhenShared) {
    // The platform is left as the fixture starts it, and the link expected below is the Google
    // one. A changed default platform would break this test.
    PFKSettings::Instance().RateUs_Google = "https://store.example/survival";
    test::FrontendSFXRecorder& audio = Audio();
    PFK_MainMenu& menu = Menu();
    menu.ShareGame();
    ASSERT_EQ(shares_->Requests().size(), 1u);
    // The text is compared exactly, including the space after the line break.
    EXPECT_EQ(shares_->Requests()[0].Text, "Survival\n Get this game now , It is awesome !");
    EXPECT_EQ(shares_->Requests()[0].Link, "https://store.example/survival");
    shares_->Finish(engine::ShareOutcome::Cancelled);
    EXPECT_THAT(dialogs_->Shown(), IsEmpty());

    // Sharing again after a cancel also shows that a cancelled share does not block the next one.
    menu.ShareGame();
    shares_->Finish(engine::ShareOutcome::Shared);
    // An assertion rather than an expectation, because the lines below dereference the alert.
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_EQ(LastAlert()->Title, "Share Successfull");
    EXPECT_EQ(LastAlert()->Message, "Thank you for sharing our game.");
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Ok"));
    EXPECT_EQ(audio.Count(SoundType::ButtonPressed), 0u) << "sharing has no button sound";
}

TEST_F(MainMenuTest, RatingAsksForTheReviewPromptOrOpensTheStorePageByPlatform) {
    struct Case {
        Platforms Platform;
        int Reviews;
        std::vector<std::string> Links;
    };
    // Reviews and Links are checked in every case, so each platform also proves what it must not
    // do: Google and Apple open no page, Amazon asks for no review, and UDP does neither.
    const Case cases[] = {{Platforms::Google, 1, {}},
                          {Platforms::Apple, 1, {}},
                          {Platforms::Amazon, 0, {"https://amazon.example/survival"}},
                          {Platforms::UDP, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Tamberworks::ToString(c.Platform));
        StartEngine();
        PFKSettings::Instance().Platform = c.Platform;
        // Set for every platform, so the empty Links of the other three come from the choice of
        // platform and not from a missing address.
        PFKSettings::Instance().RateUs_Amazon = "https://amazon.example/survival";
        Menu().RateGame();
        EXPECT_EQ(reviews_->Requests(), c.Reviews);
        EXPECT_EQ(links_->Opened(), c.Links);
    }
}

TEST_F(MainMenuTest, TheLinkButtonsOpenTheirLinks) {
    PFKSettings& s = PFKSettings::Instance();
    s.MoreGames_Google = "https://store.example/developer";
    s.SocialMedia_Facebook = "https://facebook.example/survival";
    s.SocialMedia_Instagram = "https://instagram.example/survival";
    // The menu would hide this button, but the test calls Youtube() directly, so the method has to
    // turn the placeholder away by itself.
    s.SocialMedia_Youtube = "Not Fetched";
    test::FrontendSFXRecorder& audio = Audio();
    PFK_MainMenu& menu = Menu();
    menu.OpenMoreGames();
    menu.Facebook();
    menu.Instagram();
    menu.Youtube(); // a placeholder is never handed to the system
    EXPECT_THAT(links_->Opened(),
                ElementsAre("https://store.example/developer", "https://facebook.example/survival",
                            "https://instagram.example/survival"));
    EXPECT_EQ(audio.Count(SoundType::ButtonPressed), 1u) << "only more games has the button sound";

    // The restart also empties the list of opened links. Without that, the three from the first
    // half would fail the IsEmpty check.
    StartEngine();
    PFKSettings::Instance().Platform = Platforms::UDP;
    Menu().OpenMoreGames();
    EXPECT_THAT(links_->Opened(), IsEmpty());
    EXPECT_TRUE(engine::Log::Contains("this platform has no more-games link"));
}

TEST_F(MainMenuTest, TheSideScreensOpenWithoutStoppingTime) {
    // The settings screen is a separate object with its own panel, and the menu has to reach it in
    // the same world.
    Make(Part("Settings", "PFK_GameSettings", {{"SettingsPanel", Ref("Settings/Panel")}},
              Json::array({{{"name", "Panel"}}})));
    PFK_MainMenu& menu = Menu();
    // A known running value, so a side screen that paused the game would show up as a changed
    // scale.
    World().GetTime().SetTimeScale(1.0f);
    menu.OpenSettingsScreen();
    EXPECT_TRUE(World().Find("Settings/Panel")->IsActive());
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 1.0f);

    menu.OpenExitScreen();
    EXPECT_TRUE(World().Find("Menu/ExitScreen")->IsActive());
    menu.CloseExitScreen();
    EXPECT_FALSE(World().Find("Menu/ExitScreen")->IsActive());
    EXPECT_FALSE(menu.StartLoadNextScene) << "side screens leave the latch alone";
    // Checked before ExitGame(), so the quit seen afterwards can only come from that call and not
    // from opening or closing the exit screen.
    EXPECT_FALSE(Engine().QuitRequested());
    menu.ExitGame();
    EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(MainMenuTest, TheStoreOpensWhenThereIsOneAndTheMenuSaysSoWhenNot) {
    // The first half has no store in the scene and is judged by a log line alone, so logging is
    // turned on before the menu is made.
    PFKSettings::Instance().EnableLogs = true;
    Progress(40);
    Menu().OpenGameStore();
    EXPECT_TRUE(engine::Log::Contains(
        "Playframe: PFK_StoreManager is not present in the scene or it is disabled: OpenGameStore()"));

    // Starts over in a new world, this time with a store whose coin label sits inside its panel.
    StartEngine();
    Progress(40);
    Make(Part("Store", "PFK_StoreManager",
              {{"StorePanel", Ref("Store/Panel")}, {"Coins", Ref("Store/Panel/Coins", "TextLabel")}},
              Json::array({{{"name", "Panel"}, {"children", Json::array({Part("Coins", "TextLabel")})}}})));
    World().GetTime().SetTimeScale(1.0f);
    Menu().OpenGameStore();
    EXPECT_TRUE(World().Find("Store/Panel")->IsActive());
    // The 40 given to Progress() must arrive in the label as text, which shows the store filled in
    // its coins on opening and did not just switch its panel on.
    EXPECT_EQ(World().Find("Store/Panel/Coins")->Get<engine::TextLabel>()->Value, "40");
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 1.0f);
}

TEST_F(MainMenuTest, ResetAsksFirstThenStartsTheProgressAfreshOnDiskAndSaysSo) {
    // 900 coins, level 7 and two player entries all differ from the fresh values of 0, 1 and none,
    // so every field checked later must really have been reset.
    auto& save = Progress(900, 7);
    save.PlayersData = {Tamberworks::Playframe::PlayerData(true), Tamberworks::Playframe::PlayerData(true)};
    // Puts the old progress on disk first, so the file check below proves a rewrite.
    Tamberworks::Playframe::PFK_SaveSystem::SaveProgress();
    Menu().ResetGame();
    ASSERT_NE(LastAlert(), nullptr) << "a tap on Reset progress wiped the save without asking";
    EXPECT_EQ(LastAlert()->Message, "Reset all progress? Levels, coins and characters will be lost.");
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Reset", "Cancel"));
    EXPECT_EQ(SaveData::Instance->Coins, 900) << "nothing is lost before the answer";
    dialogs_->AnswerTop("Reset");
    // Read again through SaveData::Instance and not through the earlier reference, so the checks
    // also hold if the reset puts a new object there.
    ASSERT_TRUE(SaveData::Instance);
    EXPECT_EQ(SaveData::Instance->Coins, 0);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_TRUE(SaveData::Instance->PlayersData.empty());
    // Memory and disk are checked apart: a reset that was never saved would pass the checks above
    // and bring the old progress back at the next start.
    const Json file = SavedFile();
    EXPECT_EQ(file["Coins"], 0);
    EXPECT_EQ(file["Level"], 1);
    EXPECT_TRUE(file["PlayersData"].empty());
    EXPECT_EQ(LastAlert()->Title, "Progress Reset");
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Ok"));
}

TEST_F(MainMenuTest, ACancelledResetKeepsEverything) {
    Progress(900, 7);
    Tamberworks::Playframe::PFK_SaveSystem::SaveProgress();
    Menu().ResetGame();
    dialogs_->AnswerTop("Cancel");
    EXPECT_EQ(SaveData::Instance->Coins, 900);
    EXPECT_EQ(SavedFile()["Coins"], 900);
    // Shown() still counts the answered question, so one means that nothing followed it.
    EXPECT_EQ(dialogs_->Shown().size(), 1u) << "no word of a reset that did not happen";
}

// What the ads gate was asked for since a point in the log, by its own lines.
std::vector<std::string> GateLinesSince(size_t from) {
    std::vector<std::string> lines;
    const auto& history = engine::Log::History();
    for (size_t i = from; i < history.size(); ++i) {
        const std::string& text = history[i].Text;
        // Both marks are required, so other Playframe lines are skipped. The prefix is then cut:
        // "Playframe: Show Banner Called ----------> Placement Name : MainMenu" is kept from "Show
        // Banner" on.
        if (text.starts_with("Playframe: ") && text.find(" Called ---------->") != std::string::npos)
            lines.push_back(text.substr(std::string_view("Playframe: ").size()));
    }
    return lines;
}

TEST_F(MainMenuTest, TheMenuAsksForItsAdsOnTheWayInAndTakesThemDownOnTheWayOut) {
    PFKSettings& s = PFKSettings::Instance();
    s.EnableAdvertisements = true;
    s.EnableCrossPromo = true;
    s.AdPlacement = {AdPlacements(true, PlacementNames::MainMenu, PlacementTypes::Network)};
    // Created before the mark is taken at start, so nothing logged while it is made can slip into
    // the lists compared below.
    GameManager::Instance();
    s.EnableLogs = true;
    Tamberworks::Shared::SharedUtils::EnableLogs = true;
    Relay().IsInitialized = true;
    test::FrontendSFXRecorder& audio = Audio();
    const size_t start = engine::Log::History().size();
    PFK_MainMenu& menu = Menu();
    Step();
    EXPECT_THAT(GateLinesSince(start),
                ElementsAre("Show Advertisement Called ----------> Placement Name : MainMenu",
                            "Show Banner Called ----------> Placement Name : MainMenu",
                            "Show Crosspromo Icon Called ---------->", "Show Crosspromo Video Called ---------->"));
    EXPECT_EQ(audio.Resumes, 1);
    EXPECT_EQ(audio.Music, SoundType::MenusMusic);
    // A second mark, so the requests made on the way in are not counted again on the way out.
    const size_t shown = engine::Log::History().size();
    // The menu reference must not be used after this line.
    World().Destroy(&menu.Owner());
    Step();
    // The list is exact: only the two cross-promotion items are taken down here, and a line about
    // hiding the banner would fail the test.
    EXPECT_THAT(GateLinesSince(shown),
                ElementsAre("Hide Crosspromo Icon Called ---------->", "Hide Crosspromo Video Called ---------->"));
}

} // namespace
