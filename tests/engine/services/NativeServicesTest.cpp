// The local link opener, alert dialogs, share sheet and review prompt, as game
// code reaches them through the world's services module.

#include "support/TestEngine.h"

#include "engine/services/EngineServices.h"
#include "engine/services/RecordedDialogs.h"
#include "engine/services/RecordedLinks.h"
#include "engine/services/RecordedReviews.h"
#include "engine/services/RecordedShares.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;

// Tests drive the services through the same interfaces as game code. The recorded classes are
// reached by a cast only to read back what was shown, opened or asked for.
class NativeServicesTest : public test::EngineTest {
protected:
    engine::EngineServices& Services() { return World().GetServices(); }
    // The reference form of dynamic_cast throws std::bad_cast when the world's dialogs are of
    // another class, so a wrong setup fails here instead of handing back a null pointer.
    engine::RecordedDialogs& Dialogs() {
        return dynamic_cast<engine::RecordedDialogs&>(Services().Dialogs());
    }
};

// Open() returns whether the link was accepted. "Not Fetched" has no scheme at all, while market
// and file are schemes outside the two allowed ones. Opened() lists just the accepted links, in
// the order of the calls.
TEST_F(NativeServicesTest, OnlyHttpAndHttpsLinksAreHandedToTheSystemAndEachIsLogged) {
    auto& links = Services().Links();
    EXPECT_TRUE(links.Open("https://store.test/app?id=com.example.survival"));
    EXPECT_FALSE(links.Open("Not Fetched"));
    EXPECT_FALSE(links.Open("market://details?id=x"));
    EXPECT_FALSE(links.Open("file:///etc/passwd"));
    EXPECT_TRUE(links.Open("http://social.test/page"));
    EXPECT_THAT(dynamic_cast<engine::RecordedLinks&>(links).Opened(),
                ElementsAre("https://store.test/app?id=com.example.survival", "http://social.test/page"));
    EXPECT_TRUE(engine::Log::Contains("Opening link https://store.test/app?id=com.example.survival"));
    EXPECT_TRUE(
        engine::Log::Contains("Link not opened: only http and https addresses are allowed, not 'market'"));
}

// Open() counts the alert on screen and those waiting behind it, while Shown() grows when an alert
// reaches the screen. With two alerts raised, Open() is 2 at once but Shown() goes from 1 to 2
// only after the first is answered.
TEST_F(NativeServicesTest, AlertsQueueAndTheOneOnScreenIsAnsweredByIndexOrLabel) {
    std::vector<std::string> chosen;
    engine::Alert confirm{"Confirm your purchase", "Do you want to buy Axe for 250 Coins?", {}, {}};
    // The actions write to chosen by reference, so its content tells which of them ran and how
    // often.
    confirm.Buttons.push_back({"Purchase", [&] { chosen.push_back("Purchase"); }, false});
    confirm.Buttons.push_back({"Cancel", [&] { chosen.push_back("Cancel"); }, true});
    auto& dialogs = Services().Dialogs();
    dialogs.Show(confirm);
    dialogs.Show({"Purchase Failed", "You need 500 coins to buy this item.", {}, {}}); // gets an "Ok"
    ASSERT_EQ(dialogs.Open().size(), 2u);
    ASSERT_NE(dialogs.Top(), nullptr);
    EXPECT_EQ(dialogs.Top()->Content.Title, "Confirm your purchase") << "the first one raised is on screen";
    ASSERT_EQ(Dialogs().Shown().size(), 1u) << "the second waits, unseen";
    EXPECT_TRUE(engine::Log::Contains("Alert \"Purchase Failed\" waits its turn"));

    // AnswerTop() returns an empty string on success and the reason otherwise. A refused answer
    // runs no action and leaves the alert on screen, which is why "Purchase" can still be answered
    // below.
    EXPECT_EQ(dialogs.AnswerTop("Ok"),
              "the alert \"Confirm your purchase\" has no button \"Ok\", only [Purchase][Cancel]");
    // Buttons are counted from 0, so 0 and 1 are valid for this alert and 3 is refused.
    EXPECT_EQ(dialogs.AnswerTop(3),
              "the alert \"Confirm your purchase\" has 2 button(s), [Purchase][Cancel]; there is no button 3");
    EXPECT_EQ(dialogs.AnswerTop("Purchase"), "");
    ASSERT_NE(dialogs.Top(), nullptr);
    EXPECT_EQ(dialogs.Top()->Content.Title, "Purchase Failed") << "the next opens once the first is answered";
    EXPECT_EQ(dialogs.AnswerTop(0), ""); // the "Ok" that was added
    EXPECT_EQ(dialogs.AnswerTop(0), "no alert is open");
    EXPECT_THAT(chosen, ElementsAre("Purchase"));
    ASSERT_EQ(Dialogs().Shown().size(), 2u);
    EXPECT_THAT(Dialogs().Shown()[1].Buttons, ElementsAre("Ok"));
    EXPECT_TRUE(
        engine::Log::Contains("Alert \"Purchase Failed\": You need 500 coins to buy this item. [Ok]"));
    EXPECT_TRUE(engine::Log::Contains("Alert \"Confirm your purchase\" answered: Purchase"));
}

// WaitTurn() puts a dialogue that is not an alert into the alerts' queue. Its callback runs when
// the turn comes, and the number it returns must be given to EndTurn() to let the next one
// through.
TEST_F(NativeServicesTest, ADialogueOfItsOwnTakesItsTurnInTheSameQueue) {
    auto& dialogs = Services().Dialogs();
    std::vector<std::string> opened;
    // Waiting behind an alert: it opens when the alert is answered, not before.
    dialogs.Show({"Notifications", "Allow Survival to send you reminders?", {}, {}});
    const int consent = dialogs.WaitTurn("Consent", [&] { opened.push_back("Consent"); });
    EXPECT_TRUE(opened.empty());
    dialogs.AnswerTop(0);
    EXPECT_THAT(opened, ElementsAre("Consent"));
    // Top() knows alerts only and is null while another dialogue is up, so a null Top() does not
    // mean that the screen is free. IsAnyOnScreen() covers both kinds.
    EXPECT_TRUE(dialogs.IsAnyOnScreen());
    EXPECT_EQ(dialogs.Top(), nullptr);

    // An alert raised while it is up waits, and cannot be answered past it.
    dialogs.Show({"Purchase Failed", "You need 500 coins.", {}, {}});
    // Still 1, the "Notifications" alert: the new one has not reached the screen.
    EXPECT_EQ(Dialogs().Shown().size(), 1u);
    EXPECT_EQ(dialogs.AnswerTop(0), "no alert is on screen: the dialogue \"Consent\" is");
    dialogs.EndTurn(consent);
    ASSERT_NE(dialogs.Top(), nullptr);
    EXPECT_EQ(dialogs.Top()->Content.Title, "Purchase Failed");
    dialogs.EndTurn(consent); // a second close changes nothing
    EXPECT_NE(dialogs.Top(), nullptr);
    dialogs.AnswerTop(0);
    EXPECT_FALSE(dialogs.IsAnyOnScreen());

    // A turn given up before it came, and one that ends as it starts, let the next through.
    dialogs.Show({"First", "", {}, {}});
    // The queue is now "First" on screen, then "Dropped", "Nothing to show" and "Last".
    const int dropped = dialogs.WaitTurn("Dropped", [&] { opened.push_back("Dropped"); });
    // Declared ahead of the call and captured by reference: the callback runs only once "First" is
    // answered, and by then the number has been assigned.
    int instant = 0;
    instant = dialogs.WaitTurn("Nothing to show", [&] {
        opened.push_back("Nothing to show");
        dialogs.EndTurn(instant);
    });
    dialogs.Show({"Last", "", {}, {}});
    // Ending a turn that has not come yet takes it out of the queue, and its callback is never
    // run.
    dialogs.EndTurn(dropped);
    // This one answer moves the queue on by several places: "First" closes, "Dropped" is gone,
    // "Nothing to show" opens and ends itself, and "Last" is on screen.
    dialogs.AnswerTop(0);
    EXPECT_THAT(opened, ElementsAre("Consent", "Nothing to show"));
    ASSERT_NE(dialogs.Top(), nullptr);
    EXPECT_EQ(dialogs.Top()->Content.Title, "Last");
}

// Alerts raised inside a button's action go ahead of those already waiting and keep their own
// order, so a follow-up is not separated from the question that caused it.
TEST_F(NativeServicesTest, WhatAnAnswerRaisesComesBeforeWhatWasAlreadyWaiting) {
    auto& dialogs = Services().Dialogs();
    engine::Alert reset{"Reset Progress", "Reset all progress?", {}, {}};
    reset.Buttons.push_back({"Reset",
                             [&] {
                                 dialogs.Show({"Progress Reset", "Back to the start.", {}, {}});
                                 dialogs.Show({"Second follow-up", "", {}, {}});
                             },
                             false});
    dialogs.Show(reset);
    dialogs.Show({"Notifications", "Allow reminders?", {}, {}});
    dialogs.AnswerTop("Reset");
    std::vector<std::string> order;
    // Each round closes one alert through the button at index 0, so the loop ends when the queue
    // is empty and Top() is null.
    while (const engine::OpenAlert* top = dialogs.Top()) {
        order.push_back(top->Content.Title);
        dialogs.AnswerTop(0);
    }
    EXPECT_THAT(order, ElementsAre("Progress Reset", "Second follow-up", "Notifications"));
}

TEST_F(NativeServicesTest, AnAlertsActionMayOpenTheNextAlertAndADeadRequestersActionIsSkipped) {
    auto& dialogs = Services().Dialogs();
    auto& store = World().CreateObject("Store");
    int skipped = 0;
    // The last field is the requester. A button's action runs only if that object still exists
    // when the alert is answered.
    engine::Alert confirm{"Confirm your purchase", "Buy?", {}, &store};
    confirm.Buttons.push_back({"Purchase",
                               [&] {
                                   dialogs.Show({"Item Purchased", "Axe Added to Your Inventory !", {}, {}});
                               },
                               false});
    dialogs.Show(confirm);
    dialogs.AnswerTop("Purchase");
    // The answered alert has left the queue, so the one its action raised is the only one open.
    ASSERT_EQ(dialogs.Open().size(), 1u);
    EXPECT_EQ(dialogs.Open()[0].Content.Title, "Item Purchased");
    dialogs.AnswerTop(0);

    engine::Alert orphan{"Confirm your purchase", "Buy?", {}, &store};
    orphan.Buttons.push_back({"Purchase", [&] { ++skipped; }, false});
    dialogs.Show(orphan);
    World().Destroy(&store);
    // A frame passes after Destroy(), so the store is gone when the alert is answered.
    engine_->Step(1.0 / 60.0);
    // The answer itself succeeds and closes the alert; just the action is left out, which could
    // otherwise touch the destroyed store.
    EXPECT_EQ(dialogs.AnswerTop("Purchase"), "");
    EXPECT_EQ(skipped, 0);
    EXPECT_TRUE(dialogs.Open().empty());
}

// Finish() closes one open share per call and returns whether there was one: two shares are
// opened, so the third call returns false.
TEST_F(NativeServicesTest, AShareReportsItsOutcomeOnceToALiveRequester) {
    auto& sharing = Services().Sharing();
    auto& menu = World().CreateObject("Menu");
    std::vector<engine::ShareOutcome> heard;
    sharing.Share({"Survival\n Get this game now , It is awesome !", "https://store.test/app"}, &menu,
                  [&](engine::ShareOutcome outcome) { heard.push_back(outcome); });
    sharing.Share({"again", ""}, &menu, [&](engine::ShareOutcome outcome) { heard.push_back(outcome); });
    EXPECT_EQ(sharing.OpenCount(), 2u);
    EXPECT_TRUE(sharing.Finish(engine::ShareOutcome::Shared));
    World().Destroy(&menu);
    engine_->Step(1.0 / 60.0);
    EXPECT_TRUE(sharing.Finish(engine::ShareOutcome::Cancelled)); // its requester is gone: nobody hears it
    EXPECT_FALSE(sharing.Finish(engine::ShareOutcome::Shared));
    EXPECT_THAT(heard, ElementsAre(engine::ShareOutcome::Shared));
    // Requests() still holds both shares after they were closed: it records what was asked, while
    // OpenCount() tells what is pending.
    const auto& requests = dynamic_cast<engine::RecordedShares&>(sharing).Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Link, "https://store.test/app");
    EXPECT_TRUE(engine::Log::Contains("Share sheet closed: Shared"));
}

TEST_F(NativeServicesTest, TheReviewPromptIsRecordedEachTimeItIsAskedFor) {
    Services().Review().Request();
    Services().Review().Request();
    // Repeated requests are not merged, so two calls count as two.
    EXPECT_EQ(dynamic_cast<engine::RecordedReviews&>(Services().Review()).Requests(), 2);
    EXPECT_TRUE(engine::Log::Contains("Review prompt requested"));
}

} // namespace
