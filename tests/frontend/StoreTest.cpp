// The virtual store: its items set up on first opening, a purchase with
// exactly the price, one coin short, in the other currency, a cancelled
// confirmation, two confirmations that cannot both be paid, the time scale
// on opening and closing, and the one store kept across scenes.

#include "FrontendFixture.h"

#include "frontend/PFK_StoreManager.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"

#include "engine/ui/Image.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::PFK_StoreManager;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::SoundType;
using test::Json;
using ::testing::ElementsAre;

// Each test builds its store from JSON parts and presses buttons by raising their OnClick
// directly, so no pointer input or layout is involved.
class StoreTest : public test::FrontendTest {
protected:
    // The children carry the names under which the tests later look up the labels, as in
    // "Store/Panel/Bullets/Price".
    static Json ItemButton(const std::string& name) {
        Json button = ButtonObject(name);
        button["children"] =
            Json::array({Part("Name", "TextLabel"), Part("Price", "TextLabel"), Part("Icon", "Image")});
        return button;
    }
    // `name` is also the root of every reference, so a second store under another name points to
    // its own panel and buttons. The result is the shared instance, which need not be the object
    // made by this call.
    PFK_StoreManager& Store(const std::string& name = "Store") {
        // One item for each currency: Bullets at 250 Coins and Gems at 1 Other, so a test can fail
        // on the amount or on the kind of money.
        const Json items = Json::array({{{"Name", "Bullets"},
                                         {"Identifier", "onehundred_bullets"},
                                         {"Currency", "Coins"},
                                         {"Price", 250},
                                         {"ItemButton", Ref(name + "/Panel/Bullets", "Button")}},
                                        {{"Name", "Gems"},
                                         {"Identifier", "gems"},
                                         {"Currency", "Other"},
                                         {"Price", 1},
                                         {"ItemButton", Ref(name + "/Panel/Gems", "Button")}}});
        Make(Part(name, "PFK_StoreManager",
                  {{"VirtualItems", items},
                   {"StorePanel", Ref(name + "/Panel")},
                   {"Coins", Ref(name + "/Panel/Coins", "TextLabel")}},
                  Json::array({{{"name", "Panel"},
                                {"children", Json::array({Part("Coins", "TextLabel"), ItemButton("Bullets"),
                                                          ItemButton("Gems")})}}})));
        return *PFK_StoreManager::Instance();
    }
    void Tap(const std::string& path) { World().Find(path)->Get<engine::Button>()->OnClick.Raise(); }
    std::string Text(const std::string& path) { return World().Find(path)->Get<engine::TextLabel>()->Value; }
    static int32_t Coins() { return SaveData::Instance->Coins; }
};

TEST_F(StoreTest, ExactlyThePriceBuysTheItemAfterConfirmation) {
    // The balance equals the price, the boundary at which a purchase must still go through: 250 -
    // 250 leaves 0.
    Progress(250);
    test::FrontendSFXRecorder& audio = Audio();
    PFK_StoreManager& store = Store();
    store.OpenStore(false);
    EXPECT_TRUE(World().Find("Store/Panel")->IsActive());
    EXPECT_EQ(Text("Store/Panel/Bullets/Name"), "Bullets");
    EXPECT_EQ(Text("Store/Panel/Bullets/Price"), "250");
    EXPECT_EQ(Text("Store/Panel/Coins"), "250");

    Tap("Store/Panel/Bullets");
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_EQ(LastAlert()->Title, "Confirm your purchase");
    EXPECT_EQ(LastAlert()->Message, "Do you want to buy Bullets for 250 Coins?");
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Purchase", "Cancel"));
    EXPECT_EQ(Coins(), 250) << "nothing is paid before the answer";

    EXPECT_EQ(dialogs_->AnswerTop("Purchase"), "");
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Text("Store/Panel/Coins"), "0");
    EXPECT_TRUE(engine::Log::Contains("One Hundred Bullets"));
    EXPECT_EQ(audio.Count(SoundType::VirtualItemPurchased), 1u);
    // Reads the file and not the SaveData in memory, so it fails if the purchase only changed the
    // running game.
    EXPECT_EQ(SavedFile()["Coins"], 0) << "saved at once";
    EXPECT_EQ(LastAlert()->Title, "Item Purchased");
    EXPECT_EQ(LastAlert()->Message, "Bullets Added to Your Inventory !");
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Ok"));
}

TEST_F(StoreTest, WithoutEnoughOfTheCurrencyNothingIsOffered) {
    struct Case {
        const char* Item;
        int32_t Coins;
        const char* Message;
    };
    // One coin short gives 250 - 249 = 1 in the message. Gems cost just 1, yet 10000 coins do not
    // help because the price is in the other currency.
    const Case cases[] = {
        {"Store/Panel/Bullets", 249, "You don't have enough Coins: 1 more needed."}, // says how many
        {"Store/Panel/Gems", 10000, "You don't have enough Other."}, // never bought with coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        StartEngine();
        Progress(c.Coins);
        Store().OpenStore(false);
        Tap(c.Item);
        // The single dialog is the refusal itself, so no purchase question came before it.
        ASSERT_EQ(dialogs_->Shown().size(), 1u) << "no confirmation";
        EXPECT_EQ(LastAlert()->Title, "Cannot Purchase");
        EXPECT_EQ(LastAlert()->Message, c.Message);
        EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Ok"));
        dialogs_->AnswerTop("Ok");
        EXPECT_EQ(Coins(), c.Coins);
    }
}

TEST_F(StoreTest, ACancelledConfirmationChangesNothing) {
    Progress(300);
    Store().OpenStore(false);
    Tap("Store/Panel/Bullets");
    dialogs_->AnswerTop("Cancel");
    EXPECT_EQ(Coins(), 300);
    // The answered confirmation still counts in Shown(), so a size of one means that cancelling
    // brought up no further dialog.
    EXPECT_EQ(dialogs_->Shown().size(), 1u);
    EXPECT_FALSE(engine::Log::Contains("One Hundred Bullets"));
}

// The balance is checked again when a confirmation is answered, not only when the button is
// tapped. Both taps see 300 coins and are offered the item; the first answer leaves 300 - 250 =
// 50, so the second is refused with 250 - 50 = 200 missing.
TEST_F(StoreTest, TwoConfirmationsOpenAtOnceAreNotBothPaidFromOneBalance) {
    Progress(300);
    Store().OpenStore(false);
    Tap("Store/Panel/Bullets");
    Tap("Store/Panel/Bullets");
    dialogs_->AnswerTop("Purchase");
    EXPECT_EQ(Coins(), 50);
    // AnswerTop takes the newest dialog, so the purchase notice has to be closed before the other
    // confirmation can be answered.
    dialogs_->AnswerTop("Ok"); // "Item Purchased"
    dialogs_->AnswerTop("Purchase");
    EXPECT_EQ(Coins(), 50) << "coins never go below zero";
    EXPECT_EQ(LastAlert()->Title, "Cannot Purchase");
    EXPECT_EQ(LastAlert()->Message, "You don't have enough Coins: 200 more needed.");
}

TEST_F(StoreTest, OpeningStopsTimeOnlyWhenAskedAndClosingRestoresTheDefaultScale) {
    Progress(0);
    PFKSettings::Instance().PauseTimeScale = 0.02f;
    PFKSettings::Instance().DefaultTimeScale = 1.0f;
    PFK_StoreManager& store = Store();
    // A scale that is neither the default nor the pause value, so any change made by opening would
    // show. Closing does not bring it back: it sets DefaultTimeScale, and 0.5 becomes 1.0.
    World().GetTime().SetTimeScale(0.5f);
    store.OpenStore(false);
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 0.5f) << "the main menu opens it without stopping time";
    store.CloseStore();
    EXPECT_FALSE(World().Find("Store/Panel")->IsActive());
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 1.0f);
    store.OpenStore(true);
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 0.02f);
    store.CloseStore();
    EXPECT_FLOAT_EQ(World().GetTime().TimeScale(), 1.0f);
}

TEST_F(StoreTest, OneStoreServesTheWholeRun) {
    Progress(250);
    PFK_StoreManager& first = Store();
    Step();
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("MainMenu"));
    // The different name keeps the two stores' paths apart, so "Store/Panel/Bullets" below can
    // only be the first store's button.
    Store("Store Again");
    // The extra store is expected to be gone after this frame, leaving one in the world.
    Step();
    EXPECT_EQ(PFK_StoreManager::Instance(), &first);
    EXPECT_EQ(World().FindAll<PFK_StoreManager>().size(), 1u);
    first.OpenStore(false);
    // Finding this button at all shows that the first store's panel came through the scene change
    // along with it.
    Tap("Store/Panel/Bullets");
    dialogs_->AnswerTop("Purchase");
    EXPECT_EQ(Coins(), 0) << "the first store still works";
}

} // namespace
