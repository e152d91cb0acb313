// Shared enumerations, log gating, reply checks, the list wrapper and the
// per-scene singleton.

#include "support/TestEngine.h"

#include "kit/JsonHelper.h"
#include "kit/PFKSettings.h"
#include "kit/SharedUtils.h"
#include "kit/Singleton.h"

#include <gmock/gmock.h>

using namespace Tamberworks;
using namespace Tamberworks::Shared;
using namespace Tamberworks::Playframe::Generic;

namespace {

// Pins the numbers, names and texts that other code and stored data depend on: enumeration values,
// log prefixes, the words that mark a reply as refused, and the masking of signatures. ExpectNames
// takes a table of pairs and checks it in both directions, number to name and name to number.
// SharedUtils keeps static state, so its tests restore the defaults around themselves, through the
// fixture or by hand. Row and Camp are small local types that give the list wrapper and the
// singleton template something to work on.
template <class E> void ExpectNames(std::initializer_list<std::pair<int, const char*>> expected) {
    for (const auto& [value, name] : expected) {
        EXPECT_EQ(ToString(static_cast<E>(value)), name);
        auto parsed = TryParse<E>(name);
        // A fatal assertion leaves just this helper, not the calling test, so the enumerations
        // after it are still checked.
        ASSERT_TRUE(parsed) << name;
        EXPECT_EQ(static_cast<int>(*parsed), value) << name;
    }
    // The loop cannot notice a value that is missing from the expected table. Comparing the sizes
    // makes a newly added enumerator fail until it is listed here.
    EXPECT_EQ(std::size(engine::EnumNames<E>::Values), expected.size()) << "every value is listed";
}

// Settings files may store these values as numbers, so inserting or reordering an enumerator would
// change the meaning of existing records. New values belong at the end.
TEST(SharedTypesTest, ValuesAndNamesAreFixed) {
    ExpectNames<Orientation>({{0, "Landscape"}, {1, "Portrait"}});
    ExpectNames<Brands>(
        {{0, "EmberpeakGames"}, {1, "FrostvaleStudio"}, {2, "Cobaltmoss"}, {3, "SilverreedGames"}});
    ExpectNames<Platforms>({{0, "Google"}, {1, "Apple"}, {2, "Amazon"}, {3, "UDP"}});
    ExpectNames<ProjectCategory>({{0, "Action"},
                                  {1, "Adventure"},
                                  {2, "Arcade"},
                                  {3, "Board"},
                                  {4, "Card"},
                                  {5, "Casino"},
                                  {6, "Casual"},
                                  {7, "Education"},
                                  {8, "Music"},
                                  {9, "Puzzle"},
                                  {10, "Racing"},
                                  {11, "RolePlaying"},
                                  {12, "Simulation"},
                                  {13, "Sports"},
                                  {14, "Strategy"},
                                  {15, "Trivia"},
                                  {16, "Word"}});
    ExpectNames<PlacementTypes>({{0, "Network"}, {1, "CrossPromo"}, {2, "Both"}});
    ExpectNames<PlacementNames>({{0, "MainMenu"},
                                 {1, "LevelSelection"},
                                 {2, "PlayerSelection"},
                                 {3, "LoadingScreen"},
                                 {4, "PauseScreen"},
                                 {5, "LevelComplete"},
                                 {6, "LevelFailed"}});
    ExpectNames<AdTypes>({{1, "ICON"},
                          {2, "INTERSTITIAL"},
                          {3, "NATIVE"},
                          {4, "VIDEO"},
                          {5, "BANNER"},
                          {6, "REWARDED"},
                          {7, "INTERSTITIALVIDEO"},
                          {8, "NATIVEVIDEO"}});
    ExpectNames<Scenes>({{0, "SplashScreen"},
                         {1, "LoadingScreen"},
                         {2, "MainMenu"},
                         {3, "LevelSelection"},
                         {4, "PlayerSelection"},
                         {5, "GamePlay"}});
    ExpectNames<GameMode>({{0, "LevelMode"}, {1, "SurvivalMode"}});
    // LevelComplete and LevelFailed are 3 and 4 here but 5 and 6 in PlacementNames, so a name has
    // a number only together with its type.
    ExpectNames<SoundType>({{0, "GameSplash"},
                            {1, "MenusMusic"},
                            {2, "GamePlayMusic"},
                            {3, "LevelComplete"},
                            {4, "LevelFailed"},
                            {5, "ButtonPressed"},
                            {6, "CountDown"},
                            {7, "VirtualItemPurchased"}});
    ExpectNames<GameState>(
        {{0, "None"}, {1, "GamePaused"}, {2, "GameResumed"}, {3, "GameWin"}, {4, "GameLoose"}});
    ExpectNames<ItemPurchaseTypes>({{0, "None"}, {1, "LevelBased"}, {2, "VirtualItem"}});
    ExpectNames<CurrencyTypes>({{0, "Coins"}, {1, "Other"}});

    EXPECT_FALSE(TryParse<Platforms>("google")) << "names are exact";
    EXPECT_EQ(ToString(static_cast<AdTypes>(0)), "0")
        << "AdTypes has no 0; an unknown value prints as its number";
}

class SharedUtilsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SharedUtils::ResetToDefaults();
    }
    // The log test ends with EnableLogs set to true. Without this reset, later tests would start
    // with logging on.
    void TearDown() override {
        SharedUtils::ResetToDefaults();
        EngineTest::TearDown();
    }
};

TEST_F(SharedUtilsTest, LogFunctionsAreGatedAndPrefixed) {
    using Log = void (*)(std::string_view);
    // The functions share one signature, so a table of pointers puts the message, warning and
    // error variants of both prefixes through the same checks.
    const std::pair<Log, const char*> functions[] = {
        {&SharedUtils::ShowMessage_PFK, "Playframe: "},    {&SharedUtils::ShowWarning_PFK, "Playframe: "},
        {&SharedUtils::ShowError_PFK, "Playframe: "},      {&SharedUtils::ShowMessage_Relay, "AdRelayKit: "},
        {&SharedUtils::ShowWarning_Relay, "AdRelayKit: "}, {&SharedUtils::ShowError_Relay, "AdRelayKit: "},
    };
    for (const auto& [function, prefix] : functions) {
        // Clearing on each pass makes the expected size of 1 count just this function's message,
        // not those of the functions before it.
        engine::Log::ClearHistory();
        SharedUtils::EnableLogs = false;
        function("quiet");
        EXPECT_TRUE(engine::Log::History().empty()) << prefix;
        SharedUtils::EnableLogs = true;
        function("loud");
        // This one is fatal because back() on an empty history would be undefined behaviour.
        ASSERT_EQ(engine::Log::History().size(), 1u) << prefix;
        EXPECT_EQ(engine::Log::History().back().Text, std::string(prefix) + "loud");
        EXPECT_EQ(engine::Log::History().back().Level, engine::LogLevel::Info)
            << "every variant logs as information";
    }
}

TEST(ReplyCheckTest, RefusalWordsInAnyCase) {
    struct Case {
        const char* Reply;
        bool PfkStrict;   // HasError_PFK(reply, false)
        bool PfkIgnoring; // HasError_PFK(reply, true)
        bool Relay;
    };
    // The words are matched as substrings in any letter case, which is why "unfailedish" counts as
    // a refusal. The flag of HasError_PFK drops "failed" alone: "Request FAILED" is an error with
    // false and passes with true, while mismatch, invalid and sorry count either way. An empty
    // reply is not an error, so callers that need content have to check for it themselves.
    const Case cases[] = {
        {"", false, false, false},
        {"{\"Data\": []}", false, false, false},
        {"Request FAILED", true, false, true},
        {"Signature MisMatch", true, true, true},
        {"Invalid project", true, true, true},
        {"sorry, try later", true, true, true},
        {"unfailedish", true, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SharedUtils::HasError_PFK(c.Reply, false), c.PfkStrict) << c.Reply;
        EXPECT_EQ(SharedUtils::HasError_PFK(c.Reply, true), c.PfkIgnoring) << c.Reply;
        EXPECT_EQ(SharedUtils::HasError_Relay(c.Reply), c.Relay) << c.Reply;
    }
}

TEST(ReplyMaskTest, TheSignatureIsMaskedAndAnInstalledMaskTakesOver) {
    // This test has no fixture, so it restores the static defaults itself at both ends.
    SharedUtils::ResetToDefaults();
    SharedUtils::Signature = "sig-0123456789";
    // Both occurrences are replaced, not just the first.
    EXPECT_EQ(SharedUtils::MaskReply("Invalid Signature sig-0123456789, sent sig-0123456789"),
              "Invalid Signature ***, sent ***");
    // Three characters are left unmasked and the fourteen above are masked. The exact limit lies
    // between them and is not fixed by this test.
    SharedUtils::Signature = "sig";
    EXPECT_EQ(SharedUtils::MaskReply("Invalid Signature sig"), "Invalid Signature sig")
        << "too short to be told from a word";
    // An installed mask replaces the built-in one completely: its result is returned as it is,
    // whatever the reply or the signature.
    SharedUtils::SetReplyMask([](std::string_view) { return std::string("masked by the installer"); });
    EXPECT_EQ(SharedUtils::MaskReply("anything"), "masked by the installer");
    // The mask is static state as well. Left installed, it would alter the replies seen by later
    // tests.
    SharedUtils::SetReplyMask(nullptr);
    SharedUtils::ResetToDefaults();
}

TEST_F(SharedUtilsTest, ProjectMetaIsAbsentOnADevice) {
    // The path lies beside the data directory, not inside it: data in /game/data gives
    // /game/ProjectSettings/ProjectMeta.asset.
    EXPECT_EQ(SharedUtils::GetSavePath(),
              (data_.Path().parent_path() / "ProjectSettings" / "ProjectMeta.asset").string());
    EXPECT_FALSE(SharedUtils::GetMeta());
}

struct Row {
    std::string Name;
    int Value = 0;
    // Gives a visitor each key together with a reference to its member, so the reader can fill a
    // row without knowing its type. A field not named here would not be read.
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("Value", Value);
    }
};

TEST(JsonHelperTest, ReadsTheWrappedFormOnly) {
    auto rows = JsonHelper::FromJson<Row>(R"({"Data": [{"Name": "a", "Value": 1}, {"Name": "b"}]})");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].Name, "a");
    // The second row has no "Value" key, so the member keeps its initializer.
    EXPECT_EQ((*rows)[1].Value, 0);

    // An empty list is a success that holds no rows, which callers can tell apart from a refused
    // text.
    auto empty = JsonHelper::FromJson<Row>(R"({"Data": []})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    // Refused in turn are a bare list without the wrapper, a key in the wrong letter case, text
    // that is not JSON, and a "Data" that is not a list.
    for (const char* refused : {R"([{"Name": "a"}])", R"({"data": []})", "not json", R"({"Data": 3})"}) {
        EXPECT_FALSE(JsonHelper::FromJson<Row>(refused)) << refused;
    }
}

// Passing the class itself to the template gives it an Instance() of its own, separate from that
// of other classes built on Singleton.
class Camp : public Singleton<Camp> {
public:
    static constexpr const char* TypeName = "Camp";
};

class SingletonTest : public test::EngineTest {};

TEST_F(SingletonTest, FindsTheNewScenesObjectAfterTheOldOneIsGone) {
    // With no such object in the scene the result is null, so callers must check it before use.
    EXPECT_EQ(Camp::Instance(), nullptr);
    auto& first = World().CreateObjectWith<Camp>("Camp");
    EXPECT_EQ(Camp::Instance(), &first);
    // The owning object is destroyed, and the component goes with it.
    World().Destroy(&first.Owner());
    // A step runs between the removal and the replacement, so what is tested is a new object made
    // after the old one is gone, not a swap within one frame.
    Step();
    auto& second = World().CreateObjectWith<Camp>("Camp");
    // A pointer remembered from the first lookup must not be returned here, since its object no
    // longer exists.
    EXPECT_EQ(Camp::Instance(), &second);
}

} // namespace
