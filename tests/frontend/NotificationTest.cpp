// The reminder manager: a first start that asks for permission and schedules
// at once and again on the grant, a later start that clears the old
// reminders, a refusal, the interval in seconds, and data it cannot use.

#include "FrontendFixture.h"

#include "frontend/PFK_NotificationManager.h"
#include "kit/PFKSettings.h"

#include <gmock/gmock.h>

namespace {

using engine::NotificationPermission;
using Tamberworks::Playframe::PFK_NotificationManager;
using Tamberworks::Playframe::PFKSettings;
using test::Json;
using ::testing::ElementsAre;

// Logged once for a scheduling call that succeeds, so counting it tells how often the manager
// scheduled, which the reminder list can't show as a repeat replaces the entry.
constexpr const char* kScheduled = "Playframe: Request to schedule notification finished successfully.";

class NotificationTest : public test::FrontendTest {
protected:
    // Builds the manager with an interval in hours and steps once so that it starts. The log is
    // switched on first, because the tests count its lines.
    void Start(double hours = 24.0,
               Json messages = Json::array({"The fire is going out!", "Your traps are full."})) {
        PFKSettings::Instance().EnableLogs = true;
        PFKSettings::OverrideSharedData();
        Make(Part("Reminders", "PFK_NotificationManager", {{"TimeValue", hours}, {"Messages", messages}}));
        Step();
    }
    // Counts whole lines only: the comparison gives 0 or 1 for a line, and a longer line that
    // merely contains the text adds nothing.
    static size_t Count(std::string_view text) {
        size_t n = 0;
        for (const auto& line : engine::Log::History())
            n += line.Text == text;
        return n;
    }
};

TEST_F(NotificationTest, AFirstStartAsksSchedulesAtOnceAndAgainWhenAllowed) {
    Start();
    ASSERT_NE(LastAlert(), nullptr);
    EXPECT_THAT(LastAlert()->Buttons, ElementsAre("Allow", "Don't Allow"));
    // The permission dialog is still open at this point, so this one call didn't wait for an
    // answer.
    EXPECT_EQ(Count(kScheduled), 1u) << "scheduled before the answer";

    const auto reminders = reminders_->List();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].Id, "notification-default");
    EXPECT_EQ(reminders[0].Title, "Survival");
    // Either message is accepted, so the test doesn't depend on which one the manager picks.
    EXPECT_THAT((std::vector<std::string>{"The fire is going out!", "Your traps are full."}),
                ::testing::Contains(reminders[0].Text));
    // 24 hours times 3,600 seconds is 86,400, and the first firing lies one full interval after
    // the fixture's clock.
    EXPECT_EQ(reminders[0].RepeatEvery, 86'400) << "24 hours";
    EXPECT_EQ(reminders[0].FireAt, wallClock_ + 86'400);

    EXPECT_EQ(dialogs_->AnswerTop("Allow"), "");
    EXPECT_EQ(Count("Playframe: Request for access finished."), 1u);
    EXPECT_EQ(Count("Playframe: Notification access status: Authorized"), 1u);
    // The grant schedules a second time under the same Id, so two calls still leave a single
    // reminder.
    EXPECT_EQ(Count(kScheduled), 2u);
    EXPECT_EQ(reminders_->List().size(), 1u) << "the same reminder, replaced";
}

TEST_F(NotificationTest, ALaterStartClearsTheOldRemindersAndSchedulesOne) {
    Start();
    dialogs_->AnswerTop("Allow");
    // A reminder with another Id wouldn't be replaced by the new one, so it disappears only if the
    // manager clears the old ones first.
    reminders_->Schedule({"left-over", "Old", "from before", wallClock_ + 50, 0});
    // The new engine stands for a later start: the permission and the reminders carry over, while
    // the count of log lines begins again.
    StartEngine();
    wallClock_ += 3'600;
    // Half an hour gives 1,800 s, counted from the clock as moved on by 3,600.
    Start(0.5);
    EXPECT_TRUE(dialogs_->Shown().empty()) << "permission was given before";
    EXPECT_EQ(Count(kScheduled), 1u);
    const auto reminders = reminders_->List();
    ASSERT_EQ(reminders.size(), 1u);
    EXPECT_EQ(reminders[0].Id, "notification-default");
    EXPECT_EQ(reminders[0].FireAt, wallClock_ + 1'800);
}

TEST_F(NotificationTest, ARefusalStillLeavesTheOneSchedulingCallAtStart) {
    Start();
    dialogs_->AnswerTop("Don't Allow");
    EXPECT_EQ(Count("Playframe: Notification access status: Denied"), 1u);
    // One call, against two after a grant: the refusal adds none and doesn't undo the first.
    EXPECT_EQ(Count(kScheduled), 1u);
}

TEST_F(NotificationTest, DataItCannotUseIsSaidAndSchedulesNothing) {
    Start(24.0, Json::array());
    EXPECT_TRUE(engine::Log::Contains("there are no reminder messages"));
    EXPECT_TRUE(reminders_->List().empty());

    StartEngine();
    // A negative interval would place the first firing in the past, so it has to be reported as a
    // failure.
    Start(-2.0);
    EXPECT_TRUE(
        engine::Log::Contains("Playframe: Request to schedule notification failed with error. Error: "));
    EXPECT_TRUE(reminders_->List().empty());

    StartEngine();
    // 1e300 hours is a finite number, but its seconds fit in no 64-bit integer, so it must be
    // refused before it is converted.
    Start(1e300);
    EXPECT_TRUE(
        engine::Log::Contains("Playframe: Request to schedule notification failed with error. Error: "));
    EXPECT_TRUE(reminders_->List().empty());
}

TEST_F(NotificationTest, ASecondManagerLeavesAndTheFirstKeepsTheSchedule) {
    Start();
    // The second manager has usable messages of its own, so the unchanged counts come from its
    // being the second and not from bad data.
    Make(Part("More Reminders", "PFK_NotificationManager", {{"Messages", Json::array({"again"})}}));
    Step();
    EXPECT_EQ(World().FindAll<PFK_NotificationManager>().size(), 1u);
    EXPECT_EQ(Count(kScheduled), 1u);
    EXPECT_EQ(dialogs_->Shown().size(), 1u);
}

} // namespace
