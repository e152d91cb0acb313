// A process killed while saving leaves the old save or the new one, whole:
// a child saves a large record over and over and is killed at many different
// moments; after each kill the file must read and verify. Half the kills land
// anywhere in a save; the other half are aimed at its short writing phase
// (woken by the first file activity in the data folder), where a file written
// in place would be torn. The delays only move where a kill lands; nothing
// here is asserted about time.

#include "SaveSystemTestSupport.h"

#include <csignal>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

namespace savetest {
namespace {

class SaveSystemCrashTest : public SaveFixture {};

constexpr int Kills = 50;
// Two list sizes in turn, so consecutive saves differ in length and a file
// written in place would show a torn tail.
constexpr size_t LongList = 4000;
constexpr size_t ShortList = 3000;
constexpr int32_t RunStride = 100000;

[[noreturn]] void SaveForever(int readyPipe, int run) {
    for (int32_t i = 1; i < RunStride; ++i) {
        SaveData::Instance->Level = run * RunStride + i;
        SaveData::Instance->Coins = i;
        SaveData::Instance->PlayersData = Players(i % 2 == 0 ? LongList : ShortList);
        PFK_SaveSystem::SaveProgress();
        if (i == 1) {
            const char ready = 'r';
            [[maybe_unused]] auto written = ::write(readyPipe, &ready, 1);
        }
    }
    ::_exit(0); // not reached before the kill; the parent reports it if it is
}

void DrainEvents(int inotify) {
    alignas(inotify_event) char buffer[4096];
    while (::read(inotify, buffer, sizeof buffer) > 0) {
    }
}

// Waits (bounded, in case the child stopped writing) for the next file activity in the folder.
bool AwaitFileActivity(int inotify) {
    pollfd wait{inotify, POLLIN, 0};
    return ::poll(&wait, 1, 20000) == 1;
}

TEST_F(SaveSystemCrashTest, AKilledSaveLeavesTheOldOrTheNewFileWhole) {
    SaveData::Instance = std::make_shared<SaveData>(1, 0, Players(LongList), 0, 0);
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());

    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(inotify, 0);
    ASSERT_GE(::inotify_add_watch(inotify, data_.Path().c_str(), IN_CREATE | IN_OPEN | IN_MODIFY), 0);

    int killsLeavingTheNewSave = 0;
    for (int run = 0; run < Kills; ++run) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(fds[1], run);
        }
        ::close(fds[1]);
        char ready = 0;
        const ssize_t got = ::read(fds[0], &ready, 1); // the child has saved once and is in its next save
        ::close(fds[0]);
        bool aimed = true;
        if (got == 1) {
            if (run % 2 == 0) {
                ::usleep(static_cast<useconds_t>((run * 7919) % 90000));
            } else {
                DrainEvents(inotify);
                aimed = AwaitFileActivity(inotify);
                ::usleep(static_cast<useconds_t>((run * 331) % 2000));
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(got, 1) << "the child died before its first save";
        ASSERT_TRUE(aimed) << "the child stopped writing";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        ASSERT_TRUE(IsWholeSave(SaveFile()))
            << "after kill " << run << " the file is torn, empty or unverified";
        if (ReadSaveFile(SaveFile()).value().Level - run * RunStride > 1) ++killsLeavingTheNewSave;
    }
    ::close(inotify);
    RecordProperty("KillsLeavingTheNewSave", killsLeavingTheNewSave);

    // A writer killed before its rename may leave its temporary file; add one
    // half written for certain. The next start must ignore it.
    const std::string full = engine::ReadFileText(SaveFile()).value();
    WriteText(data_.Path() / "SavedGame.json.tmp-stray1", full.substr(0, full.size() / 2));
    const SaveData expected = ReadSaveFile(SaveFile()).value();

    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(engine::LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(SaveData::Instance->Level, expected.Level);
    EXPECT_EQ(SaveData::Instance->Coins, expected.Coins);
    EXPECT_EQ(SaveData::Instance->PlayersData.size(), expected.PlayersData.size());

    SaveData::Instance->Level += 1;
    EXPECT_TRUE(PFK_SaveSystem::SaveProgress());
    EXPECT_TRUE(IsWholeSave(SaveFile()));
    EXPECT_EQ(ReadSaveFile(SaveFile()).value().Level, expected.Level + 1);
}

} // namespace
} // namespace savetest
