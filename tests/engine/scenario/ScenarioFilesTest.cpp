/*
 * Tests the script steps that look for, compare and edit JSON files in the data folder. Each test
 * puts files on disk directly, lets a script work on them through the engine, then reads them back
 * to compare the text. One script has to succeed and keep the members it did not touch; the other
 * steps must each fail with a given reason and leave the checked files unchanged.
 */
#include "ScenarioFixture.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"

#include <fstream>
#include <string>

namespace {

using test::ScenarioTest;

class ScenarioFilesTest : public ScenarioTest {
protected:
    // The name may contain subfolders, which are created first. An existing file is replaced, and
    // the temporary stream closes at the end of its statement, so the text is written out before a
    // script runs.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((data_.Path() / name).parent_path());
        std::ofstream(data_.Path() / name) << text;
    }
    // A file that cannot be read comes back as empty text, which still fails a comparison with any
    // text that is not empty.
    std::string Read(const std::string& name) {
        return engine::ReadFileText(data_.Path() / name).value_or("");
    }
};

TEST_F(ScenarioFilesTest, ChecksAndEditsMembersOfADataFile) {
    Write("SavedGame.json", R"({"Level": 2, "Coins": 3, "PlayersData": [{"Name": "Ann", "Health": 0.75}]})");
    // A number in a member path picks a list item, counted from 0, so PlayersData.0.Name is "Ann".
    // An edit replaces a member that exists and adds one that does not: Bonus ends up last in the
    // file.
    const auto outcome = Run("expect file SavedGame.json\n"
                             "expect not file Other.json\n"
                             "expect json SavedGame.json Coins == 3\n"
                             "expect json SavedGame.json PlayersData.0.Name == \"Ann\"\n"
                             "expect json SavedGame.json PlayersData.0.Health < 1\n"
                             "edit json SavedGame.json Coins = 999\n"
                             "edit json SavedGame.json PlayersData.0.Name = \"Bea\"\n"
                             "edit json SavedGame.json Bonus = true\n"
                             "expect json SavedGame.json Coins == 999\n");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    // The file is rewritten in the records' layout with its other members and their order kept.
    EXPECT_EQ(Read("SavedGame.json"), engine::DumpJson(engine::Json::parse(
                                          R"({"Level": 2, "Coins": 999,
                                              "PlayersData": [{"Name": "Bea", "Health": 0.75}], "Bonus": true})")));
}

TEST_F(ScenarioFilesTest, FileStepsThatCannotBeDoneFailWithTheReason) {
    Write("broken.json", "{ not json");
    Write("SavedGame.json", R"({"Coins": 3, "PlayersData": []})");
    // Adding a member beside a value this deep copies it one level at a time,
    // and writing it prints it the same way: the reading refuses it first.
    const std::string deep =
        R"({"Coins": 3, "Deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Write("deep.json", deep);
    // Valid JSON, as spaces may follow the value, so only its size can be refused: 12 characters
    // of text plus 4194304 spaces make the 4194316 bytes named in the messages.
    Write("big.json", R"({"Coins": 3})" + std::string(engine::RecordFileLimit, ' '));
    struct FailingStep {
        const char* Step;
        const char* Why;
    };
    // A missing member fails with or without `not`, since there is no value to compare. Edits may
    // add a last member but not the ones leading to it, so Wallet.Coins fails at Wallet.
    const FailingStep cases[] = {
        {"expect json SavedGame.json Coins == 4", "found 3"},
        {"expect json SavedGame.json Gems == 4", "found no member 'Gems'"},
        {"expect not json SavedGame.json Gems == 4", "found no member 'Gems'"},
        {"expect json SavedGame.json PlayersData.0 == 1", "found no member 'PlayersData.0'"},
        {"expect json Missing.json Coins == 1", "found no such file in the data folder"},
        {"expect json broken.json Coins == 1", "found a file that is not JSON"},
        {"expect file Missing.json", "found no such file in the data folder"},
        {"edit json Missing.json Coins = 1", "no such file in the data folder"},
        {"edit json broken.json Coins = 1", "the file is not JSON"},
        {"edit json SavedGame.json Wallet.Coins = 1", "there is no member 'Wallet'"},
        {"edit json SavedGame.json PlayersData.3 = 1", "index 3 is out of range (the list has 0 items)"},
        {"edit json SavedGame.json Coins.Gold = 1", "'Gold' cannot be set inside a value that is neither"},
        {"edit json deep.json Bonus = 1", "the file is not JSON: the JSON nests deeper than 64 levels"},
        {"expect json deep.json Coins == 3",
         "found a file that is not JSON: the JSON nests deeper than 64 levels"},
        {"edit json big.json Bonus = 1", "the file is 4194316 bytes, more than the 4194304 bytes allowed"},
        {"expect json big.json Coins == 3",
         "found the file is 4194316 bytes, more than the 4194304 bytes allowed"},
    };
    // The rows share the files written above, so each one relies on the failed edits before it
    // having changed nothing.
    for (const FailingStep& step : cases) {
        const auto outcome = Run(std::string(step.Step) + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << step.Step;
        const std::string expected = std::string("Scenario failed: line 1: ") + step.Step + ": " + step.Why;
        // Only the start is compared, because a reason may go on after the part listed, for
        // instance with the parser's own detail. A summary shorter than expected still fails, as
        // substr then returns all of it.
        EXPECT_EQ(outcome.Summary.substr(0, expected.size()), expected);
    }
    // A failed edit leaves the file as it was.
    EXPECT_EQ(Read("broken.json"), "{ not json");
    EXPECT_EQ(Read("SavedGame.json"), R"({"Coins": 3, "PlayersData": []})");
    // Compared as an optional: if the file could not be read, the empty result equals no text and
    // the check fails.
    EXPECT_EQ(engine::ReadFileText(data_.Path() / "deep.json", engine::NoFileLimit), deep);
}

} // namespace
