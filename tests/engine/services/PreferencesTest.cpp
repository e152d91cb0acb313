// Preferences: typed values, persistence across engine restarts, bad files.

#include "support/TestEngine.h"

#include <fstream>
#include <ostream>

namespace {

class PreferencesTest : public test::EngineTest {};

TEST_F(PreferencesTest, ValuesSurviveAnEngineRestart) {
    auto& prefs = Engine().Prefs();
    prefs.SetInt("ConsentGiven", 2);
    prefs.SetFloat("Volume", 0.75f);
    prefs.SetString("Player", "Rowan");
    prefs.SetInt("Doomed", 1);
    prefs.Remove("Doomed");

    RestartEngine();
    auto& again = Engine().Prefs();
    EXPECT_TRUE(again.Contains("ConsentGiven"));
    EXPECT_EQ(again.GetInt("ConsentGiven"), 2);
    EXPECT_FLOAT_EQ(again.GetFloat("Volume"), 0.75f);
    EXPECT_EQ(again.GetString("Player"), "Rowan");
    EXPECT_FALSE(again.Contains("Doomed"));
}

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
    engine_.reset();
    std::ofstream(file) << "{\"ConsentGiven\": 1";
    RestartEngine();
    EXPECT_FALSE(Engine().Prefs().Contains("ConsentGiven"));
    EXPECT_TRUE(engine::Log::Contains("could not be read"));
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "preferences.json.corrupt"));
    Engine().Prefs().SetInt("ConsentGiven", 1);
    RestartEngine();
    EXPECT_EQ(Engine().Prefs().GetInt("ConsentGiven"), 1);
}

// Files that cannot be taken as preferences: each is set aside with its
// reason, the preferences start empty, and new values are kept again.
struct NotPreferences {
    const char* Name;
    std::string Text;
    const char* Reason;
};

void PrintTo(const NotPreferences& file, std::ostream* out) {
    *out << file.Name;
}

class PreferencesRefusedFileTest : public test::EngineTest,
                                   public ::testing::WithParamInterface<NotPreferences> {};

TEST_P(PreferencesRefusedFileTest, IsSetAsideWithItsReason) {
    const auto file = data_.Path() / "preferences.json";
    engine_.reset();
    std::ofstream(file, std::ios::binary) << GetParam().Text;
    engine::Log::ClearHistory();
    RestartEngine();

    EXPECT_FALSE(Engine().Prefs().Contains("ConsentGiven"));
    EXPECT_TRUE(engine::Log::Contains("could not be read"));
    EXPECT_TRUE(engine::Log::Contains(GetParam().Reason)) << "the log says why";
    EXPECT_TRUE(std::filesystem::exists(data_.Path() / "preferences.json.corrupt"));
    Engine().Prefs().SetInt("ConsentGiven", 1);
    RestartEngine();
    EXPECT_EQ(Engine().Prefs().GetInt("ConsentGiven"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesRefusedFileTest,
    ::testing::Values(NotPreferences{"NumberBeyondADouble", R"({"ConsentGiven": 1, "Volume": 1e400})",
                                     "number overflow"},
                      NotPreferences{"NestedTooDeep",
                                     R"({"ConsentGiven": 1, "Deep": )" + std::string(100000, '[') +
                                         std::string(100000, ']') + "}",
                                     "nests deeper than 64 levels"}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
