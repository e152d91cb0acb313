/*
 * Keeps the reminders and the player's notification answer in one in-memory state that is mirrored
 * to a JSON file. The constructor loads that state and drops unusable entries; Schedule, Cancel
 * and CancelAll change it, save it, and put the old copy back if the save fails. List works out
 * the next fire times from the stored ones and the clock without changing them. A permission
 * request waits in a list until a button of the alert calls Answer, which stores the answer and
 * then tells the waiting callers.
 */
#include "engine/services/StoredReminders.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/AlertDialogs.h"
#include "engine/services/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>

namespace engine {
namespace {

// Bounds that keep every time computation far from overflow: fire times up
// to the end of the year 9999, repeats up to a hundred years.
constexpr int64_t LatestFireAt = 253402300799;
// The LL matters: the product is 3,162,240,000, more than a 32-bit int holds.
constexpr int64_t LongestRepeat = 100LL * 366 * 24 * 3600;

int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Empty text means the reminder is usable. Schedule and the file load share this check, so
// NextFire works only on values within the bounds.
std::string Problem(const Reminder& reminder) {
    if (reminder.Id.empty()) return "a reminder needs an id";
    if (reminder.FireAt <= 0 || reminder.FireAt > LatestFireAt)
        return fmt::format("the fire time {} is not a time between 1970 and 9999", reminder.FireAt);
    if (reminder.RepeatEvery < 0 || reminder.RepeatEvery > LongestRepeat)
        return fmt::format("the repeat interval {} s is not between 0 and a hundred years",
                           reminder.RepeatEvery);
    return {};
}

// When the reminder fires next after `now`; none once a one-off one has fired.
std::optional<int64_t> NextFire(const Reminder& reminder, int64_t now) {
    // Strictly later: a reminder due exactly at `now` counts as fired.
    if (reminder.FireAt > now) return reminder.FireAt;
    if (reminder.RepeatEvery <= 0) return std::nullopt;
    // Whole periods already past, plus one. With FireAt 1000, an interval of 60 and now 1130, 130
    // / 60 + 1 gives 3, so the next time is 1180; at now 1120 it is also 1180, not 1120.
    const int64_t periods = (now - reminder.FireAt) / reminder.RepeatEvery + 1;
    return reminder.FireAt + periods * reminder.RepeatEvery;
}

} // namespace

StoredReminders::StoredReminders(std::filesystem::path file, AlertDialogs& dialogs, std::string productName,
                                 WallClock clock)
    : file_(std::move(file)), dialogs_(dialogs), productName_(std::move(productName)),
      clock_(clock ? std::move(clock) : WallClock(SystemSeconds)) {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    const auto text = ReadFileText(file_);
    const Status read = text ? ReadRecord(*text, state_) : Status(Failure("it cannot be read"));
    if (read) {
        // Entries a hand edit broke are dropped one by one; the rest of the schedule stays.
        const size_t before = state_.Scheduled.size();
        // Only memory changes here; the file keeps the dropped entries until the next successful
        // save.
        std::erase_if(state_.Scheduled, [](const Reminder& r) { return !Problem(r).empty(); });
        if (state_.Scheduled.size() != before)
            Log::Warning(fmt::format("Reminder file '{}': {} unusable reminder(s) dropped", file_.string(),
                                     before - state_.Scheduled.size()));
        return;
    }
    // A failed read may have filled part of the state.
    state_ = {};
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    Log::Warning(fmt::format("Reminder file '{}' could not be read ({}); starting with no reminders",
                             file_.string(), read.Reason()));
}

void StoredReminders::RequestPermission(Ref<Object> requester,
                                        std::function<void(NotificationPermission)> whenAnswered) {
    if (state_.Permission != NotificationPermission::NotDetermined) {
        if (whenAnswered) whenAnswered(state_.Permission);
        return;
    }
    // Noted before the move, so that Answer can tell a caller without a requester from one whose
    // requester is gone.
    const bool hasRequester = static_cast<bool>(requester);
    waiting_.push_back({std::move(requester), hasRequester, std::move(whenAnswered)});
    if (waiting_.size() > 1) return; // the question is already on screen
    Alert question;
    question.Title = "Notifications";
    question.Message = fmt::format("Allow {} to send you reminders?", productName_);
    question.Buttons.push_back({"Allow", [this] { Answer(NotificationPermission::Authorized); }, false});
    question.Buttons.push_back({"Don't Allow", [this] { Answer(NotificationPermission::Denied); }, true});
    dialogs_.Show(std::move(question));
}

void StoredReminders::Answer(NotificationPermission answer) {
    // The answer holds for this run even if the save below fails; it is not rolled back as a
    // schedule change is.
    state_.Permission = answer;
    if (const Status saved = Save(); !saved)
        Log::Error(fmt::format("Notification permission not stored: {}", saved.Reason()));
    Log::Info(fmt::format("Notification permission: {}", EnumName(answer)));
    // Taken out first: a handler that asks for permission again is answered at once from the state
    // and cannot disturb this loop.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (Waiter& waiter : waiting) {
        if (!waiter.WhenAnswered || (waiter.HasRequester && !waiter.Requester)) continue;
        // One throwing handler must not keep the others from their answer.
        try {
            waiter.WhenAnswered(answer);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Notification permission: a caller's answer handler threw: {}", e.what()));
        }
    }
}

Status StoredReminders::Schedule(const Reminder& reminder) {
    if (auto problem = Problem(reminder); !problem.empty()) return Failure(std::move(problem));
    const State before = state_;
    const int64_t now = clock_();
    // Delivered one-off reminders leave the file as a new one arrives.
    std::erase_if(state_.Scheduled,
                  [&](const Reminder& r) { return r.Id == reminder.Id || !NextFire(r, now); });
    // An entry with the same id was removed above, so scheduling an id again replaces it.
    state_.Scheduled.push_back(reminder);
    if (Status saved = Save(); !saved) {
        state_ = before;
        return saved;
    }
    Log::Info(
        fmt::format("Reminder \"{}\" scheduled in {} s{}", reminder.Id, reminder.FireAt - now,
                    reminder.RepeatEvery > 0 ? fmt::format(", then every {} s", reminder.RepeatEvery) : ""));
    return Ok();
}

void StoredReminders::Cancel(std::string_view id) {
    const State before = state_;
    // An unknown id returns before the file is touched.
    if (std::erase_if(state_.Scheduled, [&](const Reminder& r) { return r.Id == id; }) == 0) return;
    if (const Status saved = Save(); !saved) {
        state_ = before;
        Log::Error(fmt::format("Reminder \"{}\" not cancelled: {}", id, saved.Reason()));
    }
}

void StoredReminders::CancelAll() {
    const State before = state_;
    state_.Scheduled.clear();
    if (const Status saved = Save(); !saved) {
        state_ = before;
        Log::Error(fmt::format("Reminders not cancelled: {}", saved.Reason()));
        return;
    }
    Log::Info("All reminders cancelled");
}

std::vector<Reminder> StoredReminders::List() const {
    const int64_t now = clock_();
    std::vector<Reminder> coming;
    // Taken by copy, so the stored FireAt stays the base from which later periods are counted.
    for (Reminder reminder : state_.Scheduled) {
        if (const auto next = NextFire(reminder, now)) {
            reminder.FireAt = *next;
            coming.push_back(std::move(reminder));
        }
    }
    // Stable, so reminders due at the same second keep the order in which they are stored.
    std::stable_sort(coming.begin(), coming.end(),
                     [](const Reminder& a, const Reminder& b) { return a.FireAt < b.FireAt; });
    return coming;
}

Status StoredReminders::Save() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    return WriteFileAtomically(file_, WriteRecord(state_));
}

} // namespace engine
