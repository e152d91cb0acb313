// Player selection over a generated screen: a first run with three
// characters, a single character, a level-based lock, buying with exactly
// the price and one coin short (the alert answered through the dialogs),
// browsing, the attribute bars, locking off, the way on and the way back.

#include "FrontendFixture.h"

#include "frontend/PFK_PlayerSelection.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "session/GameManager.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::PFK_PlayerSelection;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::PlayerData;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::GameMode;
using Tamberworks::Playframe::Generic::Scenes;
using Tamberworks::Playframe::Generic::SoundType;
using test::Json;
using ::testing::ElementsAre;

// Describes one character as scene data. The object path expects a model of the same name under
// Screen/Models, which Screen() creates. Attributes are on a scale of 100: the default 40 fills
// its bar to 0.4.
Json Character(const std::string& name, const std::string& type, int price = 0, int level = 0,
               Json attributes = Json::array({40, 60, 80})) {
    return {{"PlayerName", name},
            {"PlayerObject", {{"object", "Screen/Models/" + name}}},
            {"PlayerInfo", "How to get " + name},
            {"Attributes", attributes},
            {"PurchaseType", type},
            {"VirtualItemPrice", price},
            {"LevelRequired", level}};
}

class PlayerSelectionTest : public test::FrontendTest {
protected:
    // Generates the whole selection screen around the given characters. The save and the settings
    // must be ready before the call, as the screen reads them when it starts. Fields passed in are
    // kept, apart from those set here.
    PFK_PlayerSelection& Screen(Json players, Json fields = Json::object()) {
        // One model object per character, named alike, so that Character()'s paths resolve.
        Json models = Json::array();
        for (const auto& p : players)
            models.push_back({{"name", p["PlayerName"]}});
        Json purchase = ButtonObject("Purchase");
        purchase["children"] = Json::array({Part("Price", "TextLabel")});
        fields["Players"] = players;
        fields["PreviousScene"] = "LevelSelection";
        fields["NextScene"] = "GamePlay";
        // These paths must match the child objects listed further down; a part renamed in one
        // place has to be renamed in the other.
        fields["SelectionUI"] = {
            {"PlayerName", Ref("Screen/Name", "TextLabel")},
            {"PlayerInfoText", Ref("Screen/Info/Text", "TextLabel")},
            {"PlayerInfoObject", Ref("Screen/Info")},
            {"CoinsAmount", Ref("Screen/Coins", "TextLabel")},
            {"PurchaseButton_Virtual", Ref("Screen/Purchase", "Button")},
            {"PurchaseAmount_Virtual", Ref("Screen/Purchase/Price", "TextLabel")},
            {"AtrributeFillBars", Json::array({Ref("Screen/Bar0", "Image"), Ref("Screen/Bar1", "Image"),
                                               Ref("Screen/Bar2", "Image")})},
            {"PlayLevel", Ref("Screen/Play", "Button")},
            {"NextPlayer", Ref("Screen/Next", "Button")},
            {"PreviousPlayer", Ref("Screen/Previous", "Button")}};
        Json children =
            Json::array({{{"name", "Models"}, {"children", models}},
                         Part("Name", "TextLabel"),
                         {{"name", "Info"}, {"children", Json::array({Part("Text", "TextLabel")})}},
                         Part("Coins", "TextLabel"),
                         purchase,
                         Part("Bar0", "Image"),
                         Part("Bar1", "Image"),
                         Part("Bar2", "Image"),
                         ButtonObject("Play"),
                         ButtonObject("Next"),
                         ButtonObject("Previous")});
        Make(Part("Screen", "PFK_PlayerSelection", fields, children));
        return *World().FindFirst<PFK_PlayerSelection>();
    }
    engine::Button& ButtonAt(const std::string& path) {
        return *World().Find("Screen/" + path)->Get<engine::Button>();
    }
    std::string Text(const std::string& path) {
        return World().Find("Screen/" + path)->Get<engine::TextLabel>()->Value;
    }
    bool Active(const std::string& path) { return World().Find("Screen/" + path)->IsActive(); }
    float Fill(int bar) {
        return World().Find("Screen/Bar" + std::to_string(bar))->Get<engine::Image>()->FillAmount();
    }
    // Interactable state of previous, play and next.
    std::vector<bool> Buttons() {
        return {ButtonAt("Previous").Interactable, ButtonAt("Play").Interactable,
                ButtonAt("Next").Interactable};
    }
    // Reads the save in memory, in character order, so it needs Progress() to have run first.
    static std::vector<bool> Unlocked() {
        std::vector<bool> flags;
        for (const PlayerData& p : SaveData::Instance->PlayersData)
            flags.push_back(p.isUnlocked);
        return flags;
    }
    // One character for each way to get one: free, for 500 coins, and from level 4. Their order
    // matters, as the tests reach Ranger with one SelectNext() and Hunter with two.
    const Json Three = Json::array({Character("Scout", "None"), Character("Ranger", "VirtualItem", 500),
                                    Character("Hunter", "LevelBased", 0, 4)});
};

TEST_F(PlayerSelectionTest, AFirstRunWithThreeCharactersShowsTheFirstUnlocked) {
    Progress(120);
    // A count that is wrong on purpose: the screen has to replace 9 with the three characters it
    // defines.
    PFKSettings::Instance().TotalPlayers = 9;
    Screen(Three);
    EXPECT_EQ(Unlocked(), std::vector<bool>({true, false, false}));
    EXPECT_EQ(PFKSettings::GetTotalPlayers(), 3) << "the characters defined here set the count";
    EXPECT_EQ(SavedFile()["PlayersData"].size(), 3u) << "saved at once";
    // The first character is selected, so previous is off, while play and next work.
    EXPECT_EQ(Buttons(), std::vector<bool>({false, true, true}));
    EXPECT_EQ(Text("Name"), "Scout");
    EXPECT_EQ(Text("Coins"), "120");
    EXPECT_TRUE(Active("Models/Scout"));
    EXPECT_FALSE(Active("Models/Ranger"));
    EXPECT_FALSE(Active("Models/Hunter"));
    EXPECT_FALSE(Active("Info"));
    EXPECT_FALSE(Active("Purchase"));
    // The first and third attributes, 40 and 80, become 0.4 and 0.8.
    EXPECT_FLOAT_EQ(Fill(0), 0.4f);
    EXPECT_FLOAT_EQ(Fill(2), 0.8f);
}

TEST_F(PlayerSelectionTest, WithASingleCharacterNeitherBrowseButtonWorks) {
    Progress();
    PFK_PlayerSelection& screen = Screen(Json::array({Character("Scout", "None")}));
    // The one character is both the first and the last, so both ends switch their button off and
    // only play is left.
    EXPECT_EQ(Buttons(), std::vector<bool>({false, true, false}));
    // The methods are called directly, past the disabled buttons, so the index must be kept in
    // range by the methods themselves: it stays 0 both ways.
    screen.SelectNext();
    screen.SelectPrevious();
    EXPECT_EQ(screen.currentPlayer, 0) << "a call without the button stays in range";
}

TEST_F(PlayerSelectionTest, ALevelBasedCharacterOpensAtItsLevelWithoutAPurchase) {
    // One level below the required 4 and exactly 4, the two sides of the limit.
    for (const auto& [level, playable] : {std::pair{3, false}, std::pair{4, true}}) {
        SCOPED_TRACE(level);
        StartEngine();
        // 10,000 coins are far more than anything here costs, so a character that stays locked at
        // level 3 is locked by level alone.
        Progress(10000, level);
        // The first of two steps to Hunter; the second, on the next line, looks the screen up
        // again.
        Screen(Three).SelectNext();
        World().FindFirst<PFK_PlayerSelection>()->SelectNext();
        EXPECT_EQ(Text("Name"), "Hunter");
        EXPECT_EQ(ButtonAt("Play").Interactable, playable);
        // The text on how to get the character shows only while it is locked.
        EXPECT_EQ(Active("Info"), !playable);
        if (!playable) {
            EXPECT_EQ(Text("Info/Text"), "How to get Hunter");
        }
        EXPECT_FALSE(Active("Purchase")) << "no coins buy it, however many";
        EXPECT_EQ(Buttons()[2], false) << "the last character";
    }
}

TEST_F(PlayerSelectionTest, ACharacterForSaleIsBoughtWithExactlyItsPriceAndNotWithOneCoinLess) {
    struct Case {
        int32_t Coins;
        bool Bought;
        const char* Title;
        const char* Message;
        int32_t After;
    };
    // The two sides of the price: 500 - 500 leaves 0 and unlocks Ranger, while 499 fails and must
    // be left as it was.
    const Case cases[] = {{500, true, "Player Unlocked", "You have unlocked Ranger.", 0},
                          {499, false, "Purchase Failed", "You need 500 coins to buy this item.", 499}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Coins);
        StartEngine();
        Progress(c.Coins);
        test::FrontendSFXRecorder& audio = Audio();
        Screen(Three).SelectNext();
        EXPECT_TRUE(Active("Purchase"));
        EXPECT_EQ(Text("Purchase/Price"), "500");
        EXPECT_FALSE(ButtonAt("Play").Interactable);
        // Raised through the button's own event, so the test also covers the screen's having
        // subscribed to it.
        ButtonAt("Purchase").OnClick.Raise();

        ASSERT_NE(LastAlert(), nullptr);
        EXPECT_EQ(LastAlert()->Title, c.Title);
        EXPECT_EQ(LastAlert()->Message, c.Message);
        EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Ok"));
        // The alert is answered before the state is checked, so what follows is the screen as the
        // player finds it after closing it.
        EXPECT_EQ(dialogs_->AnswerTop("Ok"), "");
        EXPECT_EQ(SaveData::Instance->Coins, c.After);
        EXPECT_EQ(Text("Coins"), std::to_string(c.After));
        EXPECT_EQ(Unlocked(), std::vector<bool>({true, c.Bought, false}));
        // The file is checked as well as memory: a purchase has to be saved together with its
        // price. Index 1 is Ranger.
        EXPECT_EQ(SavedFile()["Coins"], c.After);
        EXPECT_EQ(SavedFile()["PlayersData"][1]["isUnlocked"], c.Bought);
        EXPECT_EQ(ButtonAt("Play").Interactable, c.Bought);
        EXPECT_EQ(Active("Purchase"), !c.Bought);
        // The purchase sound belongs to success alone; a failed attempt must not play it.
        EXPECT_EQ(audio.Count(SoundType::VirtualItemPurchased), c.Bought ? 1u : 0u);
    }
}

TEST_F(PlayerSelectionTest, BarsThatDoNotMatchTheAttributesAreLeftAndSaidSo) {
    Progress();
    // The second character has two attributes for three bars. The log calls it Player # 2,
    // counting from one, though its index is 1.
    Screen(Json::array({Character("Scout", "None"), Character("Odd", "None", 0, 0, Json::array({10, 20}))}));
    World().FindFirst<PFK_PlayerSelection>()->SelectNext();
    EXPECT_TRUE(
        engine::Log::Contains("Quanitity of UI attribute fillbars and Player # 2 atrributes do not match !"));
    // Filling the bars that do match would have set the first to 0.1, from the attribute 10; 0.4
    // is still Scout's.
    EXPECT_FLOAT_EQ(Fill(0), 0.4f) << "the bars keep the last character's values";
    EXPECT_EQ(Text("Name"), "Odd") << "the rest of the screen is filled";
}

TEST_F(PlayerSelectionTest, WithLockingOffEveryCharacterIsPlayableAndNoneIsForSale) {
    Progress();
    // Set before the screen is built, so that it holds from the first character shown.
    PFKSettings::Instance().LockPlayers = false;
    PFK_PlayerSelection& screen = Screen(Three);
    // The three rounds look at Scout, Ranger and Hunter in turn. The last SelectNext() is made on
    // the final character and has nowhere to go.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ButtonAt("Play").Interactable) << i;
        EXPECT_FALSE(Active("Purchase")) << i;
        screen.SelectNext();
    }
}

TEST_F(PlayerSelectionTest, ConfirmingPassesTheCharacterOnOnceAndTheWayBackFollowsTheMode) {
    // Level 4 is just enough for Hunter, so the third character can be confirmed without a
    // purchase.
    Progress(0, 4);
    PFK_PlayerSelection& screen = Screen(Three, {{"EnableLoadingScreen", true}});
    screen.SelectNext();
    screen.SelectNext();
    // The first press decides. The back press and the second confirmation come before the scene
    // has changed and must do nothing, or another scene would show in the list.
    screen.NextButton();
    screen.BackButton();
    screen.NextButton();
    Steps(2);
    // Passed on counting from one: Hunter has index 2 on the screen and becomes player 3.
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
    EXPECT_EQ(GameManager::Instance().SessionStartScene, Scenes::PlayerSelection);
    EXPECT_EQ(GameManager::Instance().NextSceneToLoad, Scenes::GamePlay);
    EXPECT_THAT(entered_, ElementsAre("LoadingScreen"));

    // Level mode returns to the PreviousScene field, while survival mode skips it and goes to the
    // main menu.
    for (const auto& [mode, back] :
         {std::pair{GameMode::LevelMode, "LevelSelection"}, std::pair{GameMode::SurvivalMode, "MainMenu"}}) {
        SCOPED_TRACE(back);
        StartEngine();
        Progress();
        // The mode is set for the new engine before the way back is pressed, because the press
        // reads it to choose the scene.
        GameManager::Instance().CurrentGameMode = mode;
        Screen(Three).BackButton();
        Steps(2);
        EXPECT_THAT(entered_, ElementsAre(back));
    }
}

TEST_F(PlayerSelectionTest, AScreenWithoutCharactersCannotBeConfirmed) {
    Progress();
    // With no characters there is no valid index to show, so the screen must report it and start
    // with its buttons off.
    Screen(Json::array());
    EXPECT_TRUE(engine::Log::Contains("PFK_PlayerSelection: no characters are defined"));
    EXPECT_EQ(Buttons(), std::vector<bool>({false, false, false}));
}

} // namespace
