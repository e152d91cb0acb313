// Preferences: typed values, persistence across engine restarts, bad files.

#include "support/FileFaults.h"
#include "support/TestEngine.h"

#include "engine/assets/Resources.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <ostream>
#include <sys/stat.h>

namespace {

// The tests rely on the data folder outliving RestartEngine(): the engine is replaced, the files
// in data_ stay.
class PreferencesTest : public test::EngineTest {};

TEST_F(PreferencesTest, ValuesSurviveAnEngineRestart) {
    auto& prefs = Engine().Prefs();
    prefs.SetInt("ConsentGiven", 2);
    prefs.SetFloat("Volume", 0.75f);
    prefs.SetString("Player", "Rowan");
    prefs.SetInt("Doomed", 1);
    prefs.Remove("Doomed");

    RestartEngine();
    // The earlier reference belongs to the engine that was replaced, so the preferences must be
    // fetched again after each restart.
    auto& again = Engine().Prefs();
    EXPECT_TRUE(again.Contains("ConsentGiven"));
    EXPECT_EQ(again.GetInt("ConsentGiven"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(again.GetString("Player"), "Rowan");
    EXPECT_FALSE(again.Contains("Doomed"));
}

// A value is returned only as the type it was set with. The float 3.0 is not converted to the int
// 3, and the caller gets its default as if the key were missing. A key holds one value, so setting
// it with another type drops the old one.
TEST_F(PreferencesTest, TypesAreKeptApartAndMissingKeysGiveTheDefault) {
    auto& prefs = Engine().Prefs();
    prefs.SetInt("Count", 3);
    prefs.SetFloat("Ratio", 3.0f);
    EXPECT_EQ(prefs.GetInt("Ratio", -1), -1) << "a float key is not an int";
    EXPECT_FLOAT_EQ(prefs.GetFloat("Count", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("Count", "none"), "none");
    EXPECT_EQ(prefs.GetInt("Missing", 5), 5);
    prefs.SetString("Count", "three");
    EXPECT_EQ(prefs.GetString("Count"), "three") << "setting another type replaces the value";
    prefs.Clear();
    EXPECT_FALSE(prefs.Contains("Count"));
}

TEST_F(PreferencesTest, AnUnreadableFileIsSetAsideWithAWarning) {
    const auto file = data_.Path() / "preferences.json";
    // The engine is ended before the file is written, so the broken content is what the next start
    // finds.
    engine_.reset();
    // The closing brace is missing, which makes the JSON invalid. The stream is a temporary, so
    // the file is flushed and closed at the end of this statement, before the restart reads it.
    std::ofstream(file) << "{\"ConsentGiven\": 1";
    RestartEngine();
    EXPECT_FALSE(Engine().Prefs().Contains("ConsentGiven"));
    EXPECT_TRUE(engine::Log::Contains("could not be read"));
    // The bad file is renamed and not deleted, which keeps its content and frees the name for a
    // new file. The steps below show that saving works again.
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "preferences.json.corrupt"));
    Engine().Prefs().SetInt("ConsentGiven", 1);
    RestartEngine();
    EXPECT_EQ(Engine().Prefs().GetInt("ConsentGiven"), 1);
}

// Values a hand edit or another program put in the file that the asked-for
// type cannot hold give the fallback, as a value of another type does.
TEST_F(PreferencesTest, ValuesThatDoNotFitTheTypeGiveTheFallback) {
    const auto file = data_.Path() / "preferences.json";
    engine_.reset();
    // The largest float is about 3.4e38, so 1e39 and -1e39 are out of range. An int ends at
    // 2147483647 and -2147483648, so 3000000000 is too large and -2147483649 is too low by one.
    // "Max" and "Edge" sit on the limits and must be accepted.
    std::ofstream(file) << R"({"Huge": 1e39, "Tiny": -1e39, "Wide": 3000000000, "Low": -2147483649,
                              "Max": 3.4028235e38, "Edge": -2147483648})";
    RestartEngine();
    auto& prefs = Engine().Prefs();
    EXPECT_EQ(prefs.GetFloat("Huge", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("Tiny", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("Wide", -1), -1);
    EXPECT_EQ(prefs.GetInt("Low", -1), -1);
    // Read as a double, 3.4028235e38 lies slightly above the largest float and rounds to it. A
    // plain comparison of the two as doubles would refuse this value.
    EXPECT_EQ(prefs.GetFloat("Max"), std::numeric_limits<float>::max()) << "the largest float fits";
    EXPECT_EQ(prefs.GetInt("Edge"), std::numeric_limits<int>::min());

    // Non-finite values are replaced when they are set: infinity becomes the largest float and NaN
    // becomes 0. The key then exists, so the NaN case gives 0 and not the fallback of -1.
    prefs.SetFloat("Infinite", std::numeric_limits<float>::infinity());
    prefs.SetFloat("NotANumber", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(engine::ReadFileText(file).value_or("").find("null"), std::string::npos)
        << "JSON has no infinity or NaN";
    EXPECT_EQ(prefs.GetFloat("Infinite"), std::numeric_limits<float>::max());
    EXPECT_EQ(prefs.GetFloat("NotANumber", -1.0f), 0.0f);
}

// Files that cannot be taken as preferences: each is set aside with its
// reason, the preferences start empty, and new values are kept again.
struct NotPreferences {
    // Also used as the name of the test case, for which GoogleTest accepts only letters, digits
    // and underscores.
    const char* Name;
    // An owning string, since some cases are put together at run time.
    std::string Text;
    // A part of the log message, not the whole of it.
    const char* Reason;
    bool Fifo = false; // a named pipe in place of the file, which nothing writes to
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure could print the whole of Text, which is megabytes long in one case.
void PrintTo(const NotPreferences& file, std::ostream* out) {
    *out << file.Name;
}

class PreferencesRefusedFileTest : public test::EngineTest,
                                   public ::testing::WithParamInterface<NotPreferences> {};

TEST_P(PreferencesRefusedFileTest, IsSetAsideWithItsReason) {
    const auto file = data_.Path() / "preferences.json";
    engine_.reset();
    // Opening a pipe for reading normally blocks until a writer opens it, so a load that simply
    // opened the file would hang here.
    if (GetParam().Fifo)
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    else
        std::ofstream(file, std::ios::binary) << GetParam().Text;
    // Cleared so that the messages found below can only come from this restart.
    engine::Log::ClearHistory();
    RestartEngine(); // returns rather than waiting for a writer

    EXPECT_FALSE(Engine().Prefs().Contains("ConsentGiven"));
    EXPECT_TRUE(engine::Log::Contains("could not be read"));
    EXPECT_TRUE(engine::Log::Contains(GetParam().Reason)) << "the log says why";
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "preferences.json.corrupt"));
    Engine().Prefs().SetInt("ConsentGiven", 1);
    RestartEngine();
    EXPECT_EQ(Engine().Prefs().GetInt("ConsentGiven"), 1);
}

// 1e400 is beyond the largest double, about 1.8e308. The 100000 nested arrays are far past the
// limit of 64. The third case is valid JSON with padding: 19 bytes plus 4194304 spaces, refused
// for its size alone. These three texts hold ConsentGiven, so its absence after the load shows
// that nothing is taken from a refused file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesRefusedFileTest,
    ::testing::Values(NotPreferences{"NumberBeyondADouble", R"({"ConsentGiven": 1, "Volume": 1e400})",
                                     "number overflow"},
                      NotPreferences{"NestedTooDeep",
                                     R"({"ConsentGiven": 1, "Deep": )" + std::string(100000, '[') +
                                         std::string(100000, ']') + "}",
                                     "nests deeper than 64 levels"},
                      NotPreferences{"LargerThanARecord",
                                     R"({"ConsentGiven": 1})" + std::string(engine::RecordFileLimit, ' '),
                                     "bytes, more than the 4194304 bytes allowed"},
                      NotPreferences{"Fifo", "", "is a FIFO, not a regular file", true}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// Preferences that cannot be opened or read are no verdict on their content:
// the file is kept as it is and not written over this session, and the next
// start reads it again.
class PreferencesReadFaultTest : public test::EngineTest,
                                 public ::testing::WithParamInterface<test::FileFault> {};

TEST_P(PreferencesReadFaultTest, KeepsTheFileAndTriesAgainOnTheNextStart) {
    const auto file = data_.Path() / "preferences.json";
    Engine().Prefs().SetInt("ConsentGiven", 2);
    engine_.reset();
    const std::string saved = engine::ReadFileText(file).value_or("<none>");
    {
        // The fault lasts as long as this object, so the block marks the one session that cannot
        // read its preferences.
        test::InjectedFileFault fault(GetParam());
        engine::Log::ClearHistory();
        RestartEngine();
        // Shows that the load really met the fault.
        EXPECT_GE(test::InjectedFileFault::Count(), 1);
        EXPECT_FALSE(Engine().Prefs().Contains("ConsentGiven"));
        EXPECT_TRUE(engine::Log::Contains("Preferences file '" + file.string() + "'"));
        EXPECT_TRUE(engine::Log::Contains(std::strerror(GetParam().Errno))) << "the reason is logged";
        // A save now would replace a file whose content was never read and lose ConsentGiven = 2,
        // so the new value stays in memory and is gone after this session.
        Engine().Prefs().SetInt("Volume", 3);
        EXPECT_EQ(Engine().Prefs().GetInt("Volume"), 3) << "the session keeps its values in memory";
        // Ended inside the block, so whatever the engine does on shutdown is over before the file
        // is compared with its earlier content.
        engine_.reset();
    }
    EXPECT_EQ(engine::ReadFileText(file).value_or("<none>"), saved) << "the file is untouched";
    EXPECT_FALSE(std::filesystem::exists(data_.Path() / "preferences.json.corrupt"));
    RestartEngine();
    EXPECT_EQ(Engine().Prefs().GetInt("ConsentGiven"), 2);
}

// EMFILE means that the process has run out of file descriptors, which says nothing about the file
// itself. EIO is tried on opening and on reading, as both steps must keep the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesReadFaultTest,
    ::testing::Values(test::FileFault{"OpenInputOutputError", "Open", EIO, false, "preferences.json"},
                      test::FileFault{"OpenTooManyOpenFiles", "Open", EMFILE, false, "preferences.json"},
                      test::FileFault{"ReadInputOutputError", "Read", EIO, false, "preferences.json"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
