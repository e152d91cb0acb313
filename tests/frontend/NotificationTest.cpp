// The reminder manager: a first start that asks for permission and schedules
// once it is given, a later start that clears the old reminders, a refusal
// that leaves none, the interval in seconds, data it cannot use, and a question
// kept for the scene it is meant for.

#include "FrontendFixture.h"
#include "support/ReasonOf.h"

#include "frontend/PFK_NotificationManager.h"
#include "kit/PFKSettings.h"

#include <gmock/gmock.h>

namespace {

using engine::NotificationPermission;
using Tamberworks::Playframe::PFK_NotificationManager;
using Tamberworks::Playframe::PFKSettings;
using test::Json;
using ::testing::ElementsAre;

// Count() and Position() compare whole lines, so this must match the logged text to the last
// character.
constexpr const char* kScheduled = "Playframe: Request to schedule notification finished successfully.";

class NotificationTest : public test::FrontendTest {
protected:
    // Makes a manager and runs its first step, with settings and logging in place beforehand. It
    // does not answer the permission question: a test does that itself, and only on a start where
    // the question is expected.
    void Start(double hours = 24.0,
               Json messages = Json::array({"The fire is going out!", "Your traps are full."})) {
        PFKSettings::Instance().EnableLogs = true;
        PFKSettings::OverrideSharedData();
        Make(Part("Reminders", "PFK_NotificationManager", {{"TimeValue", hours}, {"Messages", messages}}));
        Step();
    }
    // Where the first line with this text is in the log (its length when none is).
    static size_t Position(std::string_view text) {
        // Returning the length for a missing line makes it sort after every real one. In an order
        // check, a missing first line therefore fails, but a missing second line would pass, so
        // the caller also counts that one.
        const auto& history = engine::Log::History();
        for (size_t i = 0; i < history.size(); ++i)
            if (history[i].Text == text) return i;
        return history.size();
    }
    static size_t Count(std::string_view text) {
        size_t n = 0;
        for (const auto& line : engine::Log::History())
            n += line.Text == text;
        return n;
    }
};

TEST_F(NotificationTest, AFirstStartAsksAndSchedulesOnlyOnceAllowed) {
    Start();
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Allow", "Don't Allow"));
    // Checked before the answer as well as after it, since a schedule made too early would look
    // the same at the end.
    EXPECT_EQ(Count(kScheduled), 0u) << "nothing is scheduled before the answer";
    EXPECT_TRUE(reminders_->List().empty());

    EXPECT_EQ(dialogs_->AnswerTop("Allow"), "");
    EXPECT_EQ(Count("Playframe: Notification access status: Authorized"), 1u);
    EXPECT_EQ(Count(kScheduled), 1u);
    EXPECT_LT(Position("Playframe: Request for access finished."), Position(kScheduled))
        << "the schedule is reported after the answer";
    const auto reminders = reminders_->List();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].Id, "notification-default");
    EXPECT_EQ(reminders[0].Title, "Survival");
    // Either message is accepted, as the test does not fix which one is picked.
    EXPECT_THAT((std::vector<std::string>{"The fire is going out!", "Your traps are full."}),
                ::testing::Contains(reminders[0].Text));
    EXPECT_EQ(reminders[0].RepeatEvery, 86'400) << "24 hours";
    EXPECT_EQ(reminders[0].FireAt, wallClock_ + 86'400);
}

TEST_F(NotificationTest, ALaterStartClearsTheOldRemindersAndSchedulesOne) {
    Start();
    dialogs_->AnswerTop("Allow");
    // Put straight into the service, not through the manager, to stand for a reminder with an id
    // the manager does not use.
    ASSERT_EQ(test::ReasonOf(reminders_->Schedule({"left-over", "Old", "from before", wallClock_ + 50, 0})),
              "");
    // The granted permission and the stored reminders outlive this restart, but the log starts
    // empty, which is why kScheduled is counted once below and not twice.
    StartEngine();
    wallClock_ += 3'600;
    Start(0.5);
    EXPECT_TRUE(dialogs_->Shown().empty()) << "permission was given before";
    EXPECT_EQ(Count(kScheduled), 1u);
    const auto reminders = reminders_->List();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].Id, "notification-default");
    // Half an hour is 1,800 seconds from the new clock. The first start's reminder has the same id
    // but would be due 82,800 seconds from now (86,400 less the 3,600 that passed), so this time
    // proves it was replaced.
    EXPECT_EQ(reminders[0].FireAt, wallClock_ + 1'800);
}

TEST_F(NotificationTest, ARefusalLeavesNothingScheduledNowOrAtLaterStarts) {
    Start();
    dialogs_->AnswerTop("Don't Allow");
    EXPECT_EQ(Count("Playframe: Notification access status: Denied"), 1u);
    EXPECT_EQ(Count(kScheduled), 0u);
    EXPECT_TRUE(reminders_->List().empty());

    // Planted after the refusal, so the later start has something to cancel even though it may not
    // schedule.
    ASSERT_EQ(test::ReasonOf(reminders_->Schedule({"left-over", "Old", "from before", wallClock_ + 50, 0})),
              "");
    StartEngine();
    Start();
    EXPECT_TRUE(dialogs_->Shown().empty()) << "the player answered before";
    EXPECT_EQ(Count(kScheduled), 0u);
    EXPECT_TRUE(reminders_->List().empty()) << "the old reminders are still cancelled";
}

TEST_F(NotificationTest, DataItCannotUseIsSaidAndSchedulesNothing) {
    // The question is still asked with an empty list; the missing messages are reported only once
    // permission is given.
    Start(24.0, Json::array());
    dialogs_->AnswerTop("Allow");
    EXPECT_TRUE(engine::Log::Contains("there are no reminder messages"));
    EXPECT_TRUE(reminders_->List().empty());

    StartEngine();
    // Permission was given in the first part, so this start and the next go straight to scheduling
    // with no answer needed.
    Start(-2.0);
    EXPECT_TRUE(
        engine::Log::Contains("Playframe: Request to schedule notification failed with error. Error: "));
    EXPECT_TRUE(reminders_->List().empty());

    StartEngine();
    // Still a finite double, but 3.6e303 seconds fits no integer type, so it has to be refused
    // before any conversion to whole seconds.
    Start(1e300);
    EXPECT_TRUE(
        engine::Log::Contains("Playframe: Request to schedule notification failed with error. Error: "));
    EXPECT_TRUE(reminders_->List().empty());
}

TEST_F(NotificationTest, ASecondManagerLeavesAndTheFirstKeepsTheSchedule) {
    Start();
    // Carries a message of its own, so the reminder's text tells which manager scheduled it.
    Make(Part("More Reminders", "PFK_NotificationManager", {{"Messages", Json::array({"again"})}}));
    Step();
    EXPECT_EQ(World().FindAll<PFK_NotificationManager>().size(), 1u);
    EXPECT_EQ(dialogs_->Shown().size(), 1u) << "asked once";
    dialogs_->AnswerTop("Allow");
    EXPECT_EQ(Count(kScheduled), 1u);
    ASSERT_EQ(reminders_->List().size(), 1u);
    EXPECT_NE(reminders_->List()[0].Text, "again") << "the first manager's messages";
}

TEST_F(NotificationTest, TheQuestionWaitsForItsSceneAndForTheDialogueBeforeIt) {
    PFKSettings::Instance().EnableLogs = true;
    PFKSettings::OverrideSharedData();
    // Built by hand because Start() does not set AskInScene.
    Make(Part("Reminders", "PFK_NotificationManager",
              {{"Messages", Json::array({"The fire is going out!"})}, {"AskInScene", "MainMenu"}}));
    Step();
    EXPECT_TRUE(dialogs_->Shown().empty()) << "not asked over the first scene";

    // The consent dialogue holds the screen when the menu comes up.
    auto& dialogs = World().GetServices().Dialogs();
    // Takes the turn without putting a dialogue up, so Top() stays null while the screen still
    // counts as taken. The number returned is what ends the turn later.
    const int consent = dialogs.WaitTurn("Consent", {});
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("LevelSelection"));
    Step();
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("MainMenu"));
    Step();
    EXPECT_TRUE(dialogs_->Shown().empty()) << "it waits for the dialogue on screen";
    EXPECT_EQ(dialogs.Top(), nullptr);

    // No step follows: ending the turn must bring up the waiting question by itself.
    dialogs.EndTurn(consent);
    ASSERT_EQ(dialogs_->Shown().size(), 1u);
    EXPECT_EQ(dialogs_->Shown()[0].Title, "Notifications");
    EXPECT_EQ(dialogs_->AnswerTop("Allow"), "");
    EXPECT_EQ(Count(kScheduled), 1u);

    // Leaves and re-enters the scene the question is meant for, which must not raise it a second
    // time.
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("LevelSelection"));
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("MainMenu"));
    Step();
    EXPECT_EQ(dialogs_->Shown().size(), 1u) << "asked once";
}

} // namespace
