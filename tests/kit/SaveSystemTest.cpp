// The save file: what a first start writes, the digest and what it protects,
// hand edits and unreadable files, repeated saves, a reset from the main
// menu, and saves the disk refuses.

#include "SaveSystemTestSupport.h"

#include "support/FileFaults.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>

namespace savetest {
namespace {

using engine::Json;
using engine::LogLevel;

// Plain tests get a suite of their own here. SetUp leaves SaveData::Instance null, so a test has
// to create a record (StartAsFreshProcess, SaveNonDefaultProgress or by hand) before it touches a
// field or saves.
class SaveSystemTest : public SaveFixture {};

TEST_F(SaveSystemTest, FirstStartWritesTheDefaultsWithADigestAndSaysWhere) {
    // Switched on for the created and loaded messages checked below. TearDown calls
    // ResetToDefaults, so the switch does not carry over into the next test.
    SharedUtils::EnableLogs = true;
    StartAsFreshProcess();

    const std::string path = (data_.Path() / "SavedGame.json").string();
    EXPECT_EQ(PFK_SaveSystem::GetSavePath(), path);
    auto json = engine::ParseJson(FileText());
    ASSERT_TRUE(json && json->is_object()) << FileText();

    std::vector<std::string> members;
    for (const auto& [name, value] : json->items())
        members.push_back(name);
    // ElementsAre compares position by position, so order counts as well as names. A field added
    // to, dropped from or moved within the saved record has to be mirrored here, and the digest
    // stays last.
    EXPECT_THAT(members,
                ::testing::ElementsAre("MusicVolume", "SFXVolume", "GraphicsQuality", "LookSensitivity",
                                       "InvertLook", "Level", "DayCount", "Coins", "PlayersData",
                                       "TamberAdsCounter", "TamberAdsConditionalCounter", "hashOfSaveData"));
    EXPECT_EQ((*json)["MusicVolume"], 1.0);
    EXPECT_EQ((*json)["SFXVolume"], 1.0);
    EXPECT_EQ((*json)["GraphicsQuality"], 2);
    EXPECT_EQ((*json)["LookSensitivity"], 1.0);
    EXPECT_EQ((*json)["InvertLook"], false);
    EXPECT_EQ((*json)["Level"], 1);
    EXPECT_EQ((*json)["DayCount"], 1);
    EXPECT_EQ((*json)["Coins"], 0);
    EXPECT_EQ((*json)["PlayersData"], Json::array());
    EXPECT_EQ((*json)["TamberAdsCounter"], 0);
    EXPECT_EQ((*json)["TamberAdsConditionalCounter"], 0);
    ASSERT_TRUE((*json)["hashOfSaveData"].is_string());
    // MatchesRegex must match the whole string, so this means exactly 64 lower-case hex digits:
    // the 32 bytes of a SHA-256 at two digits each.
    EXPECT_THAT((*json)["hashOfSaveData"].get<std::string>(), ::testing::MatchesRegex("[0-9a-f]{64}"));
    EXPECT_TRUE(IsWholeSave(SaveFile()));
    EXPECT_TRUE(engine::Log::Contains("Playframe: Game save file successfully created at: " + path));

    // The next start finds the file and accepts it as it is.
    const std::string written = FileText();
    // Drops the lines of the first start, so the two log checks that follow speak of the second
    // start alone.
    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_TRUE(engine::Log::Contains("Playframe: Game save file successfully loaded from: " + path));
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(FileText(), written);
}

TEST_F(SaveSystemTest, TheDigestIsSha256OfTheDigestCopyOfTheInstance) {
    // Known answers, and a text beyond ASCII hashed as its UTF-8 bytes.
    EXPECT_EQ(PFK_SaveSystem::HashGenerator(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(PFK_SaveSystem::HashGenerator("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This literal is 10 bytes for 7 characters (one takes two bytes, another three), so a hash
    // taken over characters instead of bytes would differ from the one OpenSSL gives.
    EXPECT_EQ(PFK_SaveSystem::HashGenerator("M\xC3\xBCnze \xE2\x82\xAC"),
              Sha256Hex("M\xC3\xBCnze \xE2\x82\xAC"));

    const std::vector<PlayerData> players{PlayerData(true), PlayerData(false), PlayerData(true)};
    // The five covered values differ from each other and from the defaults. With 5 and 6 in the
    // two counters, swapping them in the digest copy would change the digest and fail the test.
    SaveData::Instance = std::make_shared<SaveData>(12, 340, players, 5, 6);
    SaveData::Instance->MusicVolume = 0.3f;
    SaveData::Instance->SFXVolume = 0.6f;
    SaveData::Instance->GraphicsQuality = 0;
    SaveData::Instance->DayCount = 9;
    SaveData::Instance->LookSensitivity = 2.5f;
    SaveData::Instance->InvertLook = true;
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());

    // Volumes, quality, day count and the look are outside the copy, so they do not enter the digest.
    const std::string copyText = DigestText(12, 340, players, 5, 6);
    auto stored = ReadSaveFile(SaveFile());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->hashOfSaveData, Sha256Hex(copyText));
    // WriteRecord writes the digest field too, so this holds only if SaveProgress leaves the new
    // digest in the instance as well as in the file.
    EXPECT_EQ(FileText(), engine::WriteRecord(*SaveData::Instance));
    // Compared exactly, without a tolerance: 0.3 has no exact float, so the text written must lead
    // back to the very same float when read.
    EXPECT_EQ(stored->MusicVolume, 0.3f);
    EXPECT_EQ(stored->DayCount, 9);

    // Whatever record it is called on, the copy is taken from the instance.
    const SaveData other(99, 99, {}, 99, 99);
    // The 99s of the other record must not show up: the copy has to carry 12, 340, the three
    // players, 5 and 6 from SaveData::Instance.
    EXPECT_EQ(engine::WriteRecord(other.SaveObjectCreator()), copyText);
    EXPECT_EQ(PFK_SaveSystem::SaveObjectJSON(), copyText);
}

// One field of a saved file edited by hand, then the game started again.
struct HandEdit {
    // The JSON key to edit. It also becomes the test's name, so it may hold only characters
    // GoogleTest accepts there: letters, digits and underscores.
    const char* Member;
    // Must differ from what SaveNonDefaultProgress stores for the member, otherwise the ASSERT_NE
    // in the test stops the case.
    Json Value;
    bool Covered; // by the digest
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter in its
// output. Without it a struct with no printer is shown as raw bytes, so it has to stay in the same
// namespace as HandEdit.
void PrintTo(const HandEdit& edit, std::ostream* out) {
    *out << edit.Member << " := " << edit.Value.dump();
}

class SaveSystemHandEditTest : public SaveFixture, public ::testing::WithParamInterface<HandEdit> {};

// The stored digest is left as it was while one member changes. A member inside the digest copy
// then no longer matches it and costs the whole record; a member outside the copy leaves the
// digest valid, so the edit is taken over.
TEST_P(SaveSystemHandEditTest, CoveredEditsResetEverythingOthersAreAccepted) {
    const HandEdit& edit = GetParam();
    SaveNonDefaultProgress();

    auto json = engine::ParseJson(FileText());
    // Checked before the edit because operator[] adds a missing key: a misspelled member would
    // otherwise put a new field into the file instead of changing an existing one.
    ASSERT_TRUE(json && json->contains(edit.Member));
    ASSERT_NE((*json)[edit.Member], edit.Value) << "the edit must change the file";
    (*json)[edit.Member] = edit.Value;
    // Another editor's indentation: reading must not depend on the writer's whitespace.
    const std::string edited = json->dump(2);
    WriteText(SaveFile(), edited);

    engine::Log::ClearHistory();
    StartAsFreshProcess();

    if (edit.Covered) {
        EXPECT_TRUE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
        // Comparing the whole written record shows that the reset reaches fields outside the
        // digest too. The volumes saved as 0.5 and 0.25 are back at 1.0, although only a covered
        // field was edited.
        EXPECT_EQ(engine::WriteRecord(*SaveData::Instance), DefaultsFileText()) << "volumes included";
        EXPECT_EQ(FileText(), DefaultsFileText());
    } else {
        EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
        // Both sides go through the engine's own writer, so the indentation of the edited file
        // drops out and the values are compared, the unchanged digest among them.
        EXPECT_EQ(engine::WriteRecord(*SaveData::Instance), engine::DumpJson(*json));
        EXPECT_EQ(FileText(), edited) << "an accepted file is not rewritten";
    }
}

// Each value is chosen against the saved record: level 7, 250 coins, players unlocked, locked,
// unlocked, counters 3 and 4, volumes 0.5 and 0.25, quality 1, day 3 and the default look. The
// first counter goes from 3 to 0, its default, so setting a covered field back to its default is
// caught as well. A new saved field needs an entry here with the right Covered flag.
INSTANTIATE_TEST_SUITE_P(
    EachField, SaveSystemHandEditTest,
    ::testing::Values(HandEdit{"Level", 99, true}, HandEdit{"Coins", 999999, true},
                      HandEdit{"PlayersData", Json::parse(R"([{"isUnlocked": true},
                                                    {"isUnlocked": true}, {"isUnlocked": true}])"),
                               true},
                      HandEdit{"TamberAdsCounter", 0, true}, HandEdit{"TamberAdsConditionalCounter", 5, true},
                      HandEdit{"MusicVolume", 0.8, false}, HandEdit{"SFXVolume", 0.75, false},
                      HandEdit{"GraphicsQuality", 0, false}, HandEdit{"DayCount", 30, false},
                      HandEdit{"LookSensitivity", 2.5, false}, HandEdit{"InvertLook", true, false}),
    [](const auto& testCase) { return std::string(testCase.param.Member); });

// A volume out of a float's range (outside the digest) is the wrong type: it
// keeps the default rather than reading as infinity and being saved as null.
TEST_F(SaveSystemTest, AVolumeBeyondAFloatKeepsTheDefaultAndIsSavedAsANumber) {
    SaveNonDefaultProgress();
    auto json = engine::ParseJson(FileText());
    ASSERT_TRUE(json);
    (*json)["MusicVolume"] = 1e39;
    // 1e39 is above the largest float, about 3.4e38, but well within a double. The file therefore
    // still parses, and the number is turned down only when it is read into the float field.
    WriteText(SaveFile(), engine::DumpJson(*json));

    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    // The record's default 1.0, not the 0.5 saved before the edit. The next check shows that the
    // other fields are still read from the file.
    EXPECT_EQ(SaveData::Instance->MusicVolume, 1.0f);
    EXPECT_EQ(SaveData::Instance->Coins, 250);
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    EXPECT_EQ((*engine::ParseJson(FileText()))["MusicVolume"], 1.0) << FileText();
}

// A file whose digest is absent or wrong, or that is not the record at all.
struct BadFile {
    // Serves as the test's name as well as its printed form, so letters, digits and underscores
    // only.
    const char* Name;
    // Takes the text of a correct save and returns the text to put in its place. A case may ignore
    // the argument when its content has nothing to do with a save.
    std::function<std::string(const std::string& saved)> Make;
};

// Parses a save, lets the callback change it in place and writes it back with the engine's writer,
// so the result differs from a real save in that one change and not in layout.
std::string EditedJson(const std::string& saved, const std::function<void(Json&)>& change) {
    auto json = engine::ParseJson(saved);
    if (!json) return "<unparsable>";
    change(*json);
    return engine::DumpJson(*json);
}

void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.Name;
}

class SaveSystemBadFileTest : public SaveFixture, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SaveSystemBadFileTest, IsResetToTheDefaultsAndRewritten) {
    SaveNonDefaultProgress();
    // FileText and Make run before WriteText is entered, so the good text has been read by the
    // time the file is truncated.
    WriteText(SaveFile(), GetParam().Make(FileText()));

    // Loaded into the record that wrote the file, which still holds the right
    // digest and values: neither may stand in for what the file lacks.
    engine::Log::ClearHistory();
    PFK_SaveSystem::LoadProgress();

    EXPECT_TRUE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(engine::WriteRecord(*SaveData::Instance), DefaultsFileText());
    // The file is checked besides the instance because LoadProgress has to write the defaults back
    // itself; the test makes no save call after it.
    EXPECT_EQ(FileText(), DefaultsFileText());
}

// The cases fall into three groups: a sound record whose digest is missing or altered, text that
// is not a JSON object, and JSON that goes past a limit. LargerThanARecord adds nothing but
// trailing spaces, which JSON allows, so its size alone is what gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSystemBadFileTest,
    ::testing::Values(
        BadFile{
            "MissingDigest",
            [](const std::string& s) { return EditedJson(s, [](Json& j) { j.erase("hashOfSaveData"); }); }},
        BadFile{
            "EmptyDigest",
            [](const std::string& s) { return EditedJson(s, [](Json& j) { j["hashOfSaveData"] = ""; }); }},
        BadFile{"UpperCaseDigest",
                [](const std::string& s) {
                    // Upper case stands for the same 32 bytes, yet it must be refused: the stored
                    // digest is compared as text, and the save system writes lower case.
                    return EditedJson(s, [](Json& j) {
                        std::string digest = j["hashOfSaveData"].get<std::string>();
                        // The cast to unsigned char is needed because toupper is undefined for
                        // negative values, which a plain char can hold.
                        for (char& c : digest)
                            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                        j["hashOfSaveData"] = digest;
                    });
                }},
        BadFile{"TruncatedJson", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        BadFile{"EmptyFile", [](const std::string&) { return std::string(); }},
        BadFile{"JsonArray", [](const std::string& s) { return "[" + s + "]"; }},
        BadFile{"JsonString", [](const std::string&) { return std::string(R"("Level 99")"); }},
        BadFile{"NotJson", [](const std::string&) { return std::string("Level=99\nCoins=999999\n"); }},
        BadFile{"NumberBeyondADouble",
                [](const std::string& s) {
                    std::string text = s;
                    // Has to match the writer's spacing and the 250 coins of
                    // SaveNonDefaultProgress. If either changes, find returns npos and replace
                    // throws out_of_range, so the case fails loudly instead of testing an unedited
                    // file.
                    const std::string coins = "\"Coins\": 250";
                    return text.replace(text.find(coins), coins.size(), "\"Coins\": 1e400");
                }},
        BadFile{"LargerThanARecord",
                [](const std::string& s) { return s + std::string(engine::RecordFileLimit, ' '); }},
        BadFile{"NestedTooDeep",
                [](const std::string& s) {
                    std::string text = s;
                    const std::string coins = "\"Coins\": 250";
                    // The brackets balance, so this is well-formed JSON and only its depth of
                    // 100000 is out of bounds. A parser that recursed once per level without a
                    // limit could run out of stack here.
                    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
                    return text.replace(text.find(coins), coins.size(), "\"Coins\": " + deep);
                }}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

// A named pipe where the save should be holds no progress: loading must not
// wait for a writer, and the game goes on with a fresh save.
TEST_F(SaveSystemTest, ASaveThatIsAFifoIsReplacedWithoutWaiting) {
    // The pipe is made before the first start and nobody opens its other end, so a plain blocking
    // open for reading would hang the test rather than fail it.
    ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0);
    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_TRUE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(FileText(), DefaultsFileText());
}

// A save that cannot be opened or read is no verdict on its content: it is
// kept as it is, the session runs on defaults without saving over it, and the
// next start reads it again.
class SaveSystemReadFaultTest : public SaveFixture, public ::testing::WithParamInterface<test::FileFault> {};

TEST_P(SaveSystemReadFaultTest, KeepsTheFileAndTriesAgainOnTheNextStart) {
    SaveNonDefaultProgress();
    const std::string saved = FileText();
    {
        // Lives until the end of the block, so it spans the start and the attempted save. The
        // reads after the block then see the real file.
        test::InjectedFileFault fault(GetParam());
        engine::Log::ClearHistory();
        StartAsFreshProcess();
        // Proves that the fault was really met. Without this check a change in how the save is
        // read could bypass the injected call and leave the test exercising nothing.
        EXPECT_GE(test::InjectedFileFault::Count(), 1);
        EXPECT_TRUE(Logged(LogLevel::Error, "Game save file '" + SaveFile().string() + "'"));
        EXPECT_TRUE(Logged(LogLevel::Error, std::strerror(GetParam().Errno))) << "the reason is logged";
        EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
        EXPECT_EQ(SaveData::Instance->Level, 1) << "the session runs on the defaults";
        EXPECT_EQ(SaveData::Instance->Coins, 0);

        SaveData::Instance->Coins = 40;
        // Saving now would put a record built from defaults, level 1 and 40 coins, over the stored
        // level 7 and 250 coins. The refusal is announced with a warning of its own.
        EXPECT_FALSE(PFK_SaveSystem::SaveProgress());
        EXPECT_TRUE(Logged(LogLevel::Warning, "Game progress is not saved"));
    }
    EXPECT_EQ(FileText(), saved) << "the file is untouched";

    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(SaveData::Instance->Level, 7);
    // The 250 coins of the file, not the 40 of the faulty session: what was earned while the file
    // could not be read is not merged in later.
    EXPECT_EQ(SaveData::Instance->Coins, 250);
    EXPECT_TRUE(PFK_SaveSystem::SaveProgress()) << "a start that reads the file saves again";
}

// Three different reasons for a failed open are tried because none of them may be taken for a
// missing file, which would lead to a fresh save being written. The last two cases let the open
// succeed and fail at a later step.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveSystemReadFaultTest,
    ::testing::Values(test::FileFault{"OpenInputOutputError", "Open", EIO, false, "SavedGame.json"},
                      test::FileFault{"OpenPermissionDenied", "Open", EACCES, false, "SavedGame.json"},
                      test::FileFault{"OpenTooManyOpenFiles", "Open", EMFILE, false, "SavedGame.json"},
                      test::FileFault{"ExamineInputOutputError", "Fstat", EIO, false, ""},
                      test::FileFault{"ReadInputOutputError", "Read", EIO, false, ""}),
    [](const auto& testCase) { return std::string(testCase.param.Name); });

TEST_F(SaveSystemTest, RepeatedSavesAreStableAndASaveStoresNewProgress) {
    StartAsFreshProcess();
    const std::string first = FileText();
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    EXPECT_EQ(FileText(), first) << "an unchanged record saves to the same text and digest";

    // A settings change is stored but leaves the digest alone.
    const std::string firstDigest = ReadSaveFile(SaveFile()).value().hashOfSaveData;
    SaveData::Instance->MusicVolume = 0.2f;
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    EXPECT_EQ(ReadSaveFile(SaveFile()).value().MusicVolume, 0.2f);
    // MusicVolume is outside the digest copy, so the file changes while its digest stays equal to
    // the first one.
    EXPECT_EQ(ReadSaveFile(SaveFile()).value().hashOfSaveData, firstDigest);

    // Winning a level.
    SaveData::Instance->Level = 2;
    // The record began at 0 coins, so 150 is expected below, both in the stored field and in the
    // text hashed for the independent digest.
    SaveData::Instance->Coins += 150;
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    auto stored = ReadSaveFile(SaveFile());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Level, 2);
    EXPECT_EQ(stored->Coins, 150);
    EXPECT_EQ(stored->hashOfSaveData, Sha256Hex(DigestText(2, 150, {}, 0, 0)));
    EXPECT_NE(stored->hashOfSaveData, firstDigest);

    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(SaveData::Instance->Level, 2);
    EXPECT_EQ(SaveData::Instance->Coins, 150);
    // Set two saves earlier and not touched since: saving progress writes the whole record, so the
    // settings change is still there.
    EXPECT_EQ(SaveData::Instance->MusicVolume, 0.2f);
}

// A file as builds before the look settings wrote it, digest and all.
constexpr const char* kSaveBeforeLookSettings = R"({
    "MusicVolume": 0.5,
    "SFXVolume": 0.25,
    "GraphicsQuality": 1,
    "Level": 7,
    "DayCount": 3,
    "Coins": 250,
    "PlayersData": [
        {
            "isUnlocked": true
        },
        {
            "isUnlocked": false
        },
        {
            "isUnlocked": true
        }
    ],
    "TamberAdsCounter": 3,
    "TamberAdsConditionalCounter": 4,
    "hashOfSaveData": "ef9794567d73c04141fa297c064b04d8b0d0f51c079c1bb7b5b4106b145957c5"
})";

// The old text has neither LookSensitivity nor InvertLook. Its digest still verifies because the
// digest copy leaves both out, so adding either of them to the copy would reset players' existing
// saves.
TEST_F(SaveSystemTest, ASaveFromBeforeTheLookSettingsKeepsItsProgressAndGetsTheDefaultLook) {
    WriteText(SaveFile(), kSaveBeforeLookSettings);
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(SaveData::Instance->Level, 7);
    EXPECT_EQ(SaveData::Instance->Coins, 250);
    EXPECT_EQ(SaveData::Instance->MusicVolume, 0.5f);
    EXPECT_EQ(SaveData::Instance->LookSensitivity, 1.0f);
    EXPECT_FALSE(SaveData::Instance->InvertLook);

    // Saving the look leaves the old digest as it was, and the next start keeps both.
    SaveData::Instance->LookSensitivity = 1.75f;
    SaveData::Instance->InvertLook = true;
    ASSERT_TRUE(PFK_SaveSystem::SaveProgress());
    // The same digest as in the old text, although the file now holds two more members: none of
    // the covered values has changed.
    EXPECT_EQ(ReadSaveFile(SaveFile()).value().hashOfSaveData,
              "ef9794567d73c04141fa297c064b04d8b0d0f51c079c1bb7b5b4106b145957c5");
    engine::Log::ClearHistory();
    StartAsFreshProcess();
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
    EXPECT_EQ(SaveData::Instance->Level, 7);
    EXPECT_EQ(SaveData::Instance->LookSensitivity, 1.75f);
    EXPECT_TRUE(SaveData::Instance->InvertLook);
}

TEST_F(SaveSystemTest, TheMainMenuResetDeletesTheFileAndStartsOver) {
    SharedUtils::EnableLogs = true;
    SaveNonDefaultProgress();

    SaveData::Instance.reset();
    // Called while SaveData::Instance is null, so deleting must not depend on a loaded record.
    PFK_SaveSystem::DeleteProgress();
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    PFK_SaveSystem::DeleteProgress(); // nothing left to delete is not an error
    // A new record has to exist before LoadProgress runs. It starts at the defaults, and since the
    // file is gone the load writes those out, as on a first start.
    SaveData::Instance = std::make_shared<SaveData>();
    PFK_SaveSystem::LoadProgress();

    EXPECT_EQ(FileText(), DefaultsFileText());
    EXPECT_TRUE(
        engine::Log::Contains("Playframe: Game save file successfully created at: " + SaveFile().string()));
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
    EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
}

// Every file under a folder with its contents, to show a failed save changed nothing.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
    // A sorted map keyed by relative path, so two snapshots compare equal whatever order the
    // directory iterator returns, and an extra, missing or altered file makes them differ.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Anything that is not a regular file gets a fixed marker, so a folder counts by its name
        // and its files are listed as entries of their own.
        files[name] = entry.is_regular_file() ? engine::ReadFileText(entry.path()).value_or("<unreadable>")
                                              : "<folder>";
    }
    return files;
}

// The new save is in place but its folder cannot be flushed, so a power cut
// may still undo the rename: the save reports failure rather than success.
TEST_F(SaveSystemTest, ASaveWhoseFolderCannotBeFlushedReportsFailure) {
    SaveNonDefaultProgress();
    SaveData::Instance->Coins = 300;
    engine::Log::ClearHistory();
    // Declared outside the block so that the result outlives the fault. Only the save runs under
    // the fault; the checks that read the file back come after it has ended.
    bool saved = true;
    {
        test::InjectedFileFault fault({"FolderCannotBeFlushed", "Fsync", EIO, true, ""});
        saved = PFK_SaveSystem::SaveProgress();
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged(LogLevel::Error, "Game progress could not be saved durably"));
    EXPECT_TRUE(Logged(LogLevel::Error, "cannot flush the folder"));
    EXPECT_TRUE(IsWholeSave(SaveFile()));
    // 300 rather than the earlier 250, so a false return from SaveProgress does not by itself mean
    // that the old file is still there.
    EXPECT_EQ(ReadSaveFile(SaveFile()).value().Coins, 300) << "the new file is in place";
}

// A way the disk refuses a save; returns how to undo it. Tests run as root,
// which permissions do not stop, so each refusal is one root meets too.
struct Refusal {
    const char* Name;
    // Sets up the obstacle for the given save path and returns the function that removes it. The
    // caller has to run that function, since an obstacle may affect the whole process.
    std::function<std::function<void()>(const std::filesystem::path& saveFile)> Arrange;
    const char* Reason;
    // False when Arrange itself removes the earlier save, in which case there is nothing for a
    // fresh start to load.
    bool OldSaveRemains;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.Name;
}

class SaveSystemRefusedWriteTest : public SaveFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SaveSystemRefusedWriteTest, KeepsWhatWasThereAndLogsWhy) {
    // 200 players make the record several thousand bytes long, well past the 512-byte limit of
    // DiskFullMidWrite, so that write is cut off part way. With the usual 3 players the margin
    // would be far smaller.
    SaveNonDefaultProgress(200);
    SaveData::Instance->Level = 8;
    SaveData::Instance->Coins = 400;

    const std::function<void()> undo = GetParam().Arrange(SaveFile());
    // Taken after Arrange, so the obstacle belongs to the expected state, and compared with a
    // second snapshot taken before undo.
    const auto before = Snapshot(data_.Path());
    engine::Log::ClearHistory();
    const bool saved = PFK_SaveSystem::SaveProgress();
    const auto after = Snapshot(data_.Path());
    // Runs ahead of the checks because a lowered file-size limit holds for the whole process and
    // could also cut off a report the test program writes.
    undo();

    EXPECT_FALSE(saved);
    EXPECT_TRUE(Logged(LogLevel::Error, "Game progress could not be saved"))
        << "logs are off: errors still show";
    // The general message is the same for both refusals, so this fragment shows that the save
    // failed at the intended step and not somewhere else.
    EXPECT_TRUE(Logged(LogLevel::Error, GetParam().Reason));
    EXPECT_EQ(after, before) << "no torn file and no temporary file left behind";

    if (GetParam().OldSaveRemains) {
        engine::Log::ClearHistory();
        StartAsFreshProcess();
        EXPECT_FALSE(Logged(LogLevel::Warning, PFK_SaveSystem::TamperWarning));
        // Level 7 and 250 coins come from the file; the 8 and 400 held in memory at the failed
        // save must not have reached the disk.
        EXPECT_EQ(SaveData::Instance->Level, 7);
        EXPECT_EQ(SaveData::Instance->Coins, 250);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSystemRefusedWriteTest,
                         ::testing::Values(
                             // A file-size limit stops the write part way, as a full disk would.
                             Refusal{"DiskFullMidWrite",
                                     [](const std::filesystem::path&) -> std::function<void()> {
                                         rlimit old{};
                                         ::getrlimit(RLIMIT_FSIZE, &old);
                                         // Copied from the old limits so that the hard limit stays
                                         // as it is. Only the soft one is lowered, and a process
                                         // may raise that again up to the hard limit.
                                         rlimit small = old;
                                         small.rlim_cur = 512;
                                         // By default SIGXFSZ ends the process when a write goes
                                         // past the limit. Ignored, it lets the write fail with an
                                         // error the save can report, so it has to be set before
                                         // the limit drops.
                                         auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
                                         ::setrlimit(RLIMIT_FSIZE, &small);
                                         // Captured by value because both locals are gone by the
                                         // time undo runs.
                                         return [old, oldHandler] {
                                             ::setrlimit(RLIMIT_FSIZE, &old);
                                             // Put back after the limit, so the old handler is not
                                             // active while the small limit still applies.
                                             std::signal(SIGXFSZ, oldHandler);
                                         };
                                     },
                                     "cannot write", true},
                             Refusal{"FolderInTheWay",
                                     [](const std::filesystem::path& file) -> std::function<void()> {
                                         // The old save has to go first, as a folder cannot be
                                         // created at a path a file occupies. This is why the case
                                         // sets OldSaveRemains to false.
                                         std::filesystem::remove(file);
                                         // A file cannot be renamed over a folder, so the save
                                         // gets as far as its last step and fails there. The note
                                         // inside gives the snapshots some content to compare.
                                         std::filesystem::create_directories(file / "kept");
                                         WriteText(file / "kept" / "note.txt", "still here");
                                         return [] {};
                                     },
                                     "cannot replace", false}),
                         [](const auto& testCase) { return std::string(testCase.param.Name); });

} // namespace
} // namespace savetest
