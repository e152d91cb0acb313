// Atomic replacement of a file: success, failure leaves the old file, and no
// temporary files are left behind.

#include "support/FileFaults.h"
#include "support/ReasonOf.h"
#include "support/TestEngine.h"

#include "engine/assets/Resources.h"
#include "engine/services/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

namespace {

size_t FilesIn(const std::filesystem::path& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(AtomicFileTest, ReplacesContentsAndLeavesNoTemporaryFile) {
    test::TempFolder folder;
    const auto file = folder.Path() / "SavedGame.json";
    EXPECT_EQ(test::ReasonOf(engine::WriteFileAtomically(file, "first")), "");
    EXPECT_EQ(test::ReasonOf(engine::WriteFileAtomically(file, "second, longer")), "");
    EXPECT_EQ(engine::ReadFileText(file), "second, longer");
    EXPECT_EQ(FilesIn(folder.Path()), 1u);
}

TEST(AtomicFileTest, TemporariesOfAKilledWriterAreCleanedUp) {
    test::TempFolder folder;
    const auto file = folder.Path() / "SavedGame.json";
    for (const char* stale : {"SavedGame.json.tmp-a1B2c3", "SavedGame.json.tmp-zzzzzz"}) {
        std::ofstream(folder.Path() / stale) << "{\"Lev";
    }
    std::ofstream(folder.Path() / "Other.json.tmp-a1B2c3") << "not ours";
    EXPECT_EQ(test::ReasonOf(engine::WriteFileAtomically(file, "whole")), "");
    EXPECT_EQ(FilesIn(folder.Path()), 2u) << "only the target and another file's temporary remain";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Other.json.tmp-a1B2c3"));
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempFolder folder;
    const auto file = folder.Path() / "SavedGame.json";
    ASSERT_EQ(test::ReasonOf(engine::WriteFileAtomically(file, "old")), "");
    // A target that is a folder cannot be replaced by a file.
    const auto blocked = folder.Path() / "Blocked";
    std::filesystem::create_directories(blocked / "inside");
    const std::string error = test::ReasonOf(engine::WriteFileAtomically(blocked, "new"));
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(FilesIn(folder.Path()), 2u) << "the temporary file is removed";

    const std::string missing =
        test::ReasonOf(engine::WriteFileAtomically(folder.Path() / "no" / "such" / "file", "x"));
    EXPECT_NE(missing.find("cannot create a temporary file"), std::string::npos) << missing;
    EXPECT_EQ(engine::ReadFileText(file), "old");
}

// One system call of a write fails. Before the rename the old file stays and
// the temporary goes; after it the new file is in place, but a folder that
// cannot be flushed may lose the rename on a power cut, so that is a failure
// too. A file system that cannot flush folders at all (EINVAL) is not one.
struct WriteFault {
    test::FileFault Fault;
    const char* Reason; // empty: the write succeeds
    bool NewContents;   // what the file holds afterwards
};

void PrintTo(const WriteFault& fault, std::ostream* out) {
    *out << fault.Fault.Name;
}

class AtomicFileFaultTest : public ::testing::TestWithParam<WriteFault> {};

TEST_P(AtomicFileFaultTest, ReportsWhatHappenedToTheFile) {
    test::TempFolder folder;
    const auto file = folder.Path() / "SavedGame.json";
    ASSERT_EQ(test::ReasonOf(engine::WriteFileAtomically(file, "old")), "");
    std::string error;
    bool replaced = false;
    {
        test::InjectedFileFault fault(GetParam().Fault);
        error = test::ReasonOf(engine::WriteFileAtomically(file, "new", &replaced));
        EXPECT_EQ(test::InjectedFileFault::Count(), 1);
    }
    const std::string reason = GetParam().Reason;
    if (reason.empty()) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_NE(error.find(reason), std::string::npos) << error;
        EXPECT_NE(error.find(std::strerror(GetParam().Fault.Errno)), std::string::npos) << error;
    }
    EXPECT_EQ(replaced, GetParam().NewContents);
    EXPECT_EQ(engine::ReadFileText(file), GetParam().NewContents ? "new" : "old");
    EXPECT_EQ(FilesIn(folder.Path()), 1u) << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFaultTest,
    ::testing::Values(
        WriteFault{{"FolderCannotBeOpened", "Open", EIO, true, ""}, "cannot open the folder", true},
        WriteFault{{"FolderCannotBeFlushed", "Fsync", EIO, true, ""}, "cannot flush the folder", true},
        WriteFault{{"FolderFlushUnsupported", "Fsync", EINVAL, true, ""}, "", true},
        WriteFault{{"FileCannotBeFlushed", "Fsync", EIO, false, ""}, "cannot flush", false},
        WriteFault{{"FileCannotBeWritten", "Write", ENOSPC, false, ""}, "cannot write", false},
        WriteFault{{"FileCannotBeRenamed", "Rename", EIO, false, ""}, "cannot replace", false}),
    [](const auto& testCase) { return std::string(testCase.param.Fault.Name); });

} // namespace
