// Resources by path under the assets folder.

#include "support/TestEngine.h"

#include "engine/assets/Resources.h"
#include "engine/core/Template.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace {

// Checks how text is read from below an assets folder, first through Resources against the fixture
// assets and then through ReadWholeFile against files built in a temporary folder. LoadText takes
// a path below the Resources folder without its extension, while LoadAssetText takes one below the
// assets folder with its extension. Both give an empty result on failure and can fill in a reason.
// The size tests write files with WriteBytes right at and just past a limit, so an off-by-one in
// the comparison shows up.
TEST(ResourcesTest, FindsJsonResourcesByPathAndMissingOnesAreNone) {
    engine::Resources resources(test::FixtureAssets());
    auto text = resources.LoadText("Records/Sample");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"Greeting\""), std::string::npos);
    EXPECT_FALSE(resources.LoadText("Records/Missing"));
    EXPECT_FALSE(resources.LoadText("Records"));
    EXPECT_FALSE(engine::Template::LoadFrom(resources, "Templates/Missing"));
}

TEST(ResourcesTest, PathsCannotLeaveTheResourcesFolder) {
    engine::Resources resources(test::FixtureAssets());
    for (const char* path :
         {"../scenes/scenes", "/etc/passwd", "Records/../../scenes/scenes", "Records\\Sample", ""}) {
        // The first and third paths would reach scenes/scenes.json beside the Resources folder.
        // The check two lines down shows that this file exists, so the refusal comes from the path
        // and not from a missing file.
        EXPECT_FALSE(resources.LoadText(path)) << path;
    }
    EXPECT_TRUE(resources.LoadAssetText("scenes/scenes.json"));
    EXPECT_FALSE(resources.LoadAssetText("../CMakeLists.txt"));
}

// The stream is a temporary, so it is flushed and closed at the end of its statement, and the file
// has its full size when the function returns.
void WriteBytes(const std::filesystem::path& file, size_t count) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(count, ' ');
}

// A FIFO, where the file system has them: the browser build runs these tests
// on node's files through emscripten, which makes none.
bool MadeFifo(const std::filesystem::path& path) {
    struct stat info {};
    return ::mkfifo(path.c_str(), 0600) == 0 && ::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Files are read whole only when they are regular files within the caller's
// limit: opening a FIFO would wait for a writer for ever, and a huge file takes
// memory and time out of all proportion to what it claims to be.
TEST(ResourcesTest, OnlyRegularFilesWithinTheLimitAreReadWhole) {
    using engine::FileProblem;
    test::TempFolder folder;
    WriteBytes(folder.Path() / "small", 10);
    WriteBytes(folder.Path() / "exact", 16);
    WriteBytes(folder.Path() / "over", 17);
    const bool fifo = MadeFifo(folder.Path() / "pipe");
    std::filesystem::create_directory(folder.Path() / "folder");
    struct Case {
        const char* Name;
        std::optional<FileProblem> Problem; // none: the file is read
        const char* Reason;
    };
    const Case cases[] = {
        {"small", std::nullopt, ""},
        {"exact", std::nullopt, ""},
        {"over", FileProblem::TooLarge, "is 17 bytes, more than the 16 bytes allowed"},
        {"missing", FileProblem::Missing, "does not exist"},
        {"pipe", FileProblem::NotRegular, "is a FIFO, not a regular file"},
        {"folder", FileProblem::NotRegular, "is a folder, not a regular file"},
    };
    for (const auto& c : cases) {
        if (std::string_view(c.Name) == "pipe" && !fifo) continue;
        const engine::FileRead read = engine::ReadWholeFile(folder.Path() / c.Name, 16);
        ASSERT_EQ(read.IsOk(), !c.Problem) << c.Name;
        if (!c.Problem) continue;
        EXPECT_EQ(read.FailedAs(), *c.Problem) << c.Name;
        EXPECT_NE(read.Reason().find(c.Reason), std::string::npos) << c.Name << ": " << read.Reason();
    }
    EXPECT_EQ(engine::ReadWholeFile(folder.Path() / "exact", 16).ValueOr({}), std::string(16, ' '));
}

TEST(ResourcesTest, RecordsBeyondTheLimitAndFifosAreNoneAndSayWhy) {
    test::TempFolder assets;
    const auto records = assets.Path() / "Resources" / "Records";
    WriteBytes(records / "Big.json", engine::RecordFileLimit + 1);
    WriteBytes(records / "Fits.json", engine::RecordFileLimit);
    std::filesystem::create_directories(assets.Path() / "scenes");
    const bool fifo = MadeFifo(assets.Path() / "scenes" / "Pipe.json");
    engine::Resources resources(assets.Path());

    const engine::FileRead big = resources.LoadText("Records/Big");
    ASSERT_FALSE(big);
    EXPECT_EQ(big.FailedAs(), engine::FileProblem::TooLarge);
    EXPECT_NE(big.Reason().find(fmt::format("is {} bytes, more than the {} bytes allowed",
                                            engine::RecordFileLimit + 1, engine::RecordFileLimit)),
              std::string::npos)
        << big.Reason();
    EXPECT_TRUE(resources.LoadText("Records/Fits"));
    // A missing resource, or a path that leaves the folder, is told apart
    // from a problem to report: callers fall back to defaults without a word.
    for (const char* absent : {"Records/Missing", "../Records/Fits"}) {
        const engine::FileRead missing = resources.LoadText(absent);
        ASSERT_FALSE(missing) << absent;
        EXPECT_EQ(missing.FailedAs(), engine::FileProblem::Missing) << absent;
    }
    if (!fifo) return;
    const engine::FileRead pipe = resources.LoadAssetText("scenes/Pipe.json");
    ASSERT_FALSE(pipe) << "returns instead of blocking";
    EXPECT_EQ(pipe.FailedAs(), engine::FileProblem::NotRegular);
    EXPECT_NE(pipe.Reason().find("FIFO"), std::string::npos) << pipe.Reason();
}

} // namespace
