// Local reminders kept in a file: the schedule and its order, replacing and
// cancelling, what survives a restart, time passing, the permission question
// as an alert, and files or reminders that cannot be used.

#include "support/ReasonOf.h"
#include "support/TestEngine.h"

#include "engine/assets/Resources.h"
#include "engine/services/EngineServices.h"
#include "engine/services/RecordedDialogs.h"
#include "engine/services/StoredReminders.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using engine::NotificationPermission;
using engine::Reminder;
using ::testing::ElementsAre;

// A fixed time in seconds since 1970 where the test clock starts, so fire times can be compared
// exactly.
constexpr int64_t kStart = 1'700'000'000;
constexpr int64_t kDay = 86'400;

// Runs without an engine: the store is built directly on a temporary folder, recorded dialogs and
// a clock the test sets. Calling Open() again stands for a restart, as the new store knows only
// what the file holds.
class StoredRemindersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the console output is switched off; the history still fills, and the tests search
        // it.
        engine::Log::SetConsole(false);
        engine::Log::ClearHistory();
    }
    void TearDown() override { engine::Log::SetConsole(true); }

    // The clock callback reads now_ each time it is called, so a test lets time pass by assigning
    // now_, even for a store that is already open.
    std::unique_ptr<engine::StoredReminders> Open() {
        return std::make_unique<engine::StoredReminders>(File(), dialogs_, "Survival",
                                                         [this] { return now_; });
    }
    std::filesystem::path File() const { return data_.Path() / "reminders.json"; }
    static std::vector<std::string> Ids(const std::vector<Reminder>& reminders) {
        std::vector<std::string> ids;
        for (const Reminder& r : reminders)
            ids.push_back(r.Id);
        return ids;
    }

    // The stores are locals of the tests and are destroyed before these members, which they use
    // through the arguments given in Open().
    test::TempFolder data_;
    engine::RecordedDialogs dialogs_;
    int64_t now_ = kStart;
};

TEST_F(StoredRemindersTest, TheScheduleIsListedSoonestFirstAndSurvivesARestart) {
    auto reminders = Open();
    EXPECT_EQ(test::ReasonOf(
                  reminders->Schedule({"daily", "Survival", "Your fire is going out!", kStart + kDay, kDay})),
              "");
    EXPECT_EQ(test::ReasonOf(reminders->Schedule({"soon", "Survival", "Come back", kStart + 60, 0})), "");
    EXPECT_EQ(test::ReasonOf(reminders->Schedule({"later", "Survival", "Hungry?", kStart + 2 * kDay, 0})),
              "");
    // The id is the key, so this moves "soon" from 60 s to three days ahead. The order becomes
    // "daily" at one day, "later" at two and "soon" at three.
    EXPECT_EQ(
        test::ReasonOf(reminders->Schedule({"soon", "Survival", "Come back now", kStart + 3 * kDay, 0})),
        ""); // replaces
    EXPECT_THAT(Ids(reminders->List()), ElementsAre("daily", "later", "soon"));
    reminders->Cancel("later");
    // Cancelling an unknown id does nothing.
    reminders->Cancel("no such id");

    // The new store is built before the assignment destroys the old one, so each change must be in
    // the file as soon as it is made; saving in the destructor would come too late.
    reminders = Open();
    const auto listed = reminders->List();
    ASSERT_THAT(Ids(listed), ElementsAre("daily", "soon"));
    EXPECT_EQ(listed[0].Text, "Your fire is going out!");
    EXPECT_EQ(listed[0].FireAt, kStart + kDay);
    EXPECT_EQ(listed[0].RepeatEvery, kDay);
    EXPECT_EQ(listed[1].Text, "Come back now");

    reminders->CancelAll();
    EXPECT_TRUE(Open()->List().empty());
    // The delay is counted from the clock at the time of the call: kStart + 86400 less kStart.
    EXPECT_TRUE(engine::Log::Contains("Reminder \"daily\" scheduled in 86400 s, then every 86400 s"));
}

TEST_F(StoredRemindersTest, AOneOffReminderIsGoneOnceItsTimePassesAndARepeatingOneMovesOn) {
    auto reminders = Open();
    ASSERT_EQ(test::ReasonOf(reminders->Schedule({"once", "Survival", "Once", kStart + 100, 0})), "");
    ASSERT_EQ(test::ReasonOf(reminders->Schedule({"daily", "Survival", "Daily", kStart + kDay, kDay})), "");
    // The firings at one, two and three days have passed, so the next is at four. Repeats are
    // counted from the original fire time, so the extra 5 s do not shift it.
    now_ = kStart + 3 * kDay + 5;
    const auto listed = reminders->List();
    ASSERT_THAT(Ids(listed), ElementsAre("daily"));
    EXPECT_EQ(listed[0].FireAt, kStart + 4 * kDay);
    now_ = kStart + 4 * kDay; // exactly at a firing: it has fired, the next is a day on
    EXPECT_EQ(reminders->List()[0].FireAt, kStart + 5 * kDay);
}

// A request made while the question is open joins it instead of raising a second alert, and the
// one answer reaches both callbacks in the order they asked. The answer is stored with the
// reminders.
TEST_F(StoredRemindersTest, ThePermissionQuestionIsOneAlertWhoseAnswerReachesEveryCallerAndIsKept) {
    auto reminders = Open();
    EXPECT_EQ(reminders->Permission(), NotificationPermission::NotDetermined);
    std::vector<std::string> heard;
    reminders->RequestPermission(
        {}, [&](NotificationPermission p) { heard.push_back("first " + engine::EnumName(p)); });
    reminders->RequestPermission(
        {}, [&](NotificationPermission p) { heard.push_back("second " + engine::EnumName(p)); });
    ASSERT_EQ(dialogs_.Open().size(), 1u);
    EXPECT_EQ(dialogs_.Open()[0].Content.Message, "Allow Survival to send you reminders?");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(dialogs_.AnswerTop("Allow"), "");
    EXPECT_THAT(heard, ElementsAre("first Authorized", "second Authorized"));

    reminders = Open();
    EXPECT_EQ(reminders->Permission(), NotificationPermission::Authorized);
    // With the answer already known, the callback is called during the request itself.
    reminders->RequestPermission(
        {}, [&](NotificationPermission p) { heard.push_back("again " + engine::EnumName(p)); });
    EXPECT_TRUE(dialogs_.Open().empty()); // decided: no second question
    EXPECT_EQ(heard.back(), "again Authorized");
    EXPECT_TRUE(engine::Log::Contains("Notification permission: Authorized"));
}

TEST_F(StoredRemindersTest, DecliningIsKeptAsDenied) {
    auto reminders = Open();
    // The callback may be null; the answer is still stored.
    reminders->RequestPermission({}, nullptr);
    dialogs_.AnswerTop("Don't Allow");
    EXPECT_EQ(Open()->Permission(), NotificationPermission::Denied);
}

TEST_F(StoredRemindersTest, AnUnusableReminderIsRefusedWithTheReasonAndChangesNothing) {
    auto reminders = Open();
    ASSERT_EQ(test::ReasonOf(reminders->Schedule({"kept", "Survival", "Kept", kStart + 10, 0})), "");
    // Three of the cases reuse the id "kept", so one that slipped through would replace the good
    // reminder and change its text. The -5 case has a valid fire time, so the interval alone is at
    // fault.
    const std::pair<Reminder, const char*> cases[] = {
        {{"", "T", "X", kStart + 10, 0}, "a reminder needs an id"},
        {{"kept", "T", "X", 0, 0}, "the fire time 0 is not a time between 1970 and 9999"},
        {{"kept", "T", "X", kStart, -5}, "the repeat interval -5 s is not between 0 and a hundred years"},
        {{"kept", "T", "X", INT64_MAX, 0}, "is not a time between 1970 and 9999"},
    };
    for (const auto& [reminder, why] : cases) {
        EXPECT_THAT(test::ReasonOf(reminders->Schedule(reminder)), ::testing::HasSubstr(why));
    }
    // Read by a new store, so this checks the file and not just the memory of the first one.
    const auto listed = Open()->List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Text, "Kept");
}

TEST_F(StoredRemindersTest, AFileThatCannotBeWrittenLeavesTheScheduleAsItWas) {
    // The reminder file's folder is a plain file: no temporary file can be made beside it.
    const auto blocker = data_.Path() / "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::StoredReminders reminders(blocker / "reminders.json", dialogs_, "Survival",
                                      [this] { return now_; });
    // Saving fails, and the list in memory must not keep the reminder either; otherwise it would
    // be listed now and be gone after a restart.
    EXPECT_THAT(test::ReasonOf(reminders.Schedule({"a", "T", "X", kStart + 10, 0})),
                ::testing::HasSubstr("cannot"));
    EXPECT_TRUE(reminders.List().empty());
}

TEST_F(StoredRemindersTest, AnUnreadableFileIsSetAsideAndBrokenEntriesAreDropped) {
    std::ofstream(File()) << "{ not json";
    // This store is a temporary and is gone at the end of the statement, before the file is
    // written again below.
    EXPECT_TRUE(Open()->List().empty());
    EXPECT_TRUE(std::filesystem::exists(File().string() + ".corrupt"));
    EXPECT_TRUE(engine::Log::Contains("could not be read"));

    // 1700000100 is kStart + 100, so "good" is still ahead of the clock and is not dropped as
    // past. The other three fail for an empty id, a negative time and not being an object. Broken
    // entries are dropped one by one, so the permission and the good reminder survive.
    std::ofstream(File(), std::ios::trunc) << R"({"Permission": "Authorized", "Reminders": [
        {"Id": "good", "Title": "T", "Text": "X", "FireAt": 1700000100, "RepeatEvery": 0},
        {"Id": "", "FireAt": 1700000100},
        {"Id": "negative", "FireAt": -4},
        "not an object"]})";
    auto reminders = Open();
    EXPECT_THAT(Ids(reminders->List()), ElementsAre("good"));
    EXPECT_EQ(reminders->Permission(), NotificationPermission::Authorized);
    EXPECT_TRUE(engine::Log::Contains("3 unusable reminder(s) dropped"));
}

// Uses a whole engine, to check where it keeps its reminder file.
class EngineRemindersTest : public test::EngineTest {};

TEST_F(EngineRemindersTest, TheEnginesRemindersLiveInTheDataFolderAndSurviveARestart) {
    auto& reminders = World().GetServices().Notifications();
    // The engine's own clock counts here and not now_, so the fire time is taken from Now(), an
    // hour ahead to stay clear of the test's own duration.
    const int64_t at = reminders.Now() + 3600;
    EXPECT_EQ(
        test::ReasonOf(reminders.Schedule({"notification-default", "Survival", "Come back", at, 24 * 3600})),
        "");
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "reminders.json"));
    RestartEngine();
    // Fetched anew, as the earlier reference belongs to the world before the restart.
    const auto listed = World().GetServices().Notifications().List();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].Id, "notification-default");
    EXPECT_EQ(listed[0].RepeatEvery, 86400);
}

} // namespace
