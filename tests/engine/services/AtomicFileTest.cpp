// Atomic replacement of a file: success, failure leaves the old file, and no
// temporary files are left behind.

#include "support/TestEngine.h"

#include "engine/assets/Resources.h"
#include "engine/services/AtomicFile.h"

#include <fstream>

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
    EXPECT_EQ(engine::WriteFileAtomically(file, "first"), "");
    EXPECT_EQ(engine::WriteFileAtomically(file, "second, longer"), "");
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
    EXPECT_EQ(engine::WriteFileAtomically(file, "whole"), "");
    EXPECT_EQ(FilesIn(folder.Path()), 2u) << "only the target and another file's temporary remain";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Other.json.tmp-a1B2c3"));
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    test::TempFolder folder;
    const auto file = folder.Path() / "SavedGame.json";
    ASSERT_EQ(engine::WriteFileAtomically(file, "old"), "");
    // A target that is a folder cannot be replaced by a file.
    const auto blocked = folder.Path() / "Blocked";
    std::filesystem::create_directories(blocked / "inside");
    const std::string error = engine::WriteFileAtomically(blocked, "new");
    EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
    EXPECT_EQ(FilesIn(folder.Path()), 2u) << "the temporary file is removed";

    const std::string missing = engine::WriteFileAtomically(folder.Path() / "no" / "such" / "file", "x");
    EXPECT_NE(missing.find("cannot create a temporary file"), std::string::npos) << missing;
    EXPECT_EQ(engine::ReadFileText(file), "old");
}

} // namespace
