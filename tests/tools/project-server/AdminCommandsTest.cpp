// The admin command line against a store in a temporary folder: what each
// command stores, and the input it refuses before writing anything.

#include "CommandLineRunner.h"
#include "TempFolder.h"

#include "tools/project-server/OpenStore.h"
#include "tools/project-server/SignatureDigest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace project_server::test {
namespace {

// At 38 characters this falls inside the 35 to 55 that create-project accepts, so a test that uses
// it cannot fail on length. It is also distinctive enough to search for in printed output and in
// the raw bytes of the database.
const std::string kSignature = "admin-test-signature-0123456789-abcdef"; // 38 characters

// googletest builds a new fixture object for each test, so each test has its own folder with its
// own database and creatives, and ids such as 7 and 101 can be reused without clashing. Commands
// go through Run or MustRun, which point them at that folder. Results are then checked from
// outside the command: through a store opened afresh, the text of a later "list", or the files
// themselves.
class AdminCommandsTest : public ::testing::Test {
protected:
    // The two folder options go after the test's own arguments, because the command name has to
    // stay in front. The list is taken by value, so the additions do not show in the caller's
    // copy, which tests still use for their failure messages.
    CommandRun Run(std::vector<std::string> arguments, const std::string& input = {}) {
        arguments.insert(arguments.end(),
                         {"--db", Database(), "--creatives", (folder_.Path() / "creatives").string()});
        return RunCommand(std::move(arguments), input);
    }
    // Uses EXPECT rather than ASSERT because googletest's ASSERT macros need a function that
    // returns void. A failed command is therefore reported with its error text and the test goes
    // on. The arguments are copied into Run, not moved, so front() can still name the command
    // afterwards.
    CommandRun MustRun(std::vector<std::string> arguments, const std::string& input = {}) {
        auto run = Run(arguments, input);
        EXPECT_EQ(run.Exit, 0) << arguments.front() << ": " << run.Err;
        return run;
    }
    std::string Database() const { return (folder_.Path() / "projects.db").string(); }
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed to a command. Binary mode keeps the bytes exactly as given.
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto path = folder_.Path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    // Opens the database again on each call, so a test sees what the command left on disk and not
    // the state of an object it already holds.
    std::unique_ptr<ProjectStore> Store() { return OpenStore(Database(), 1); }
    // A write-ahead log can hold recent commits that are not yet in the main file, so both are
    // read; searching the main file alone could miss a stored signature. The log has to come last:
    // inserting from a file that yields no characters sets the fail bit on the output stream, and
    // anything inserted after that would be dropped.
    std::string DatabaseBytes() const {
        std::ostringstream bytes;
        for (const char* suffix : {"", "-wal"}) {
            std::ifstream in(Database() + suffix, std::ios::binary);
            bytes << in.rdbuf();
        }
        return bytes.str();
    }
    // The "-" makes the command take the signature from its input, here kSignature and a line end.
    // No platform is named, yet the tests go on to use project 7 on Google.
    void CreateProject() {
        MustRun({"create-project", "--id", "7", "--signature-file", "-"}, kSignature + "\n");
    }

    TempFolder folder_;
};

// The id of a process that has ended (and been reaped), as one killed in an upload has.
pid_t GoneProcessId() {
    // The child leaves through _exit, which skips the exit handlers and the flushing of buffered
    // output it inherited from the test process. Waiting for it matters: until it is reaped, an
    // ended process still occupies its id and would look alive to a check by id.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// One file to plant in the creatives folder of Game, and whether it must still be there after the
// next command.
struct LeftoverCase {
    const char* Game;
    std::string Name;
    bool Kept;
};

// A kill while a creative is written leaves ".NAME.part-PID" behind; the next
// command (or the server's start) removes those of processes that are gone,
// and nothing else: not a live process's (an upload in progress), not a
// creative, not a name that only looks similar.
TEST_F(AdminCommandsTest, PartialFilesOfKilledUploadsAreRemovedByTheNextRun) {
    const std::string gone = std::to_string(GoneProcessId());
    // Commands run inside the test process, so the parent serves as a live process that is not the
    // one doing the cleaning.
    const std::string live = std::to_string(::getppid());
    // The first three must go and the other five must stay. The last two fix how the end of the
    // name is read: with a gone process 4321, ".icon.png.part-4321" is removed, but "4321x" is not
    // a process id, and neither is an empty ending.
    const LeftoverCase cases[] = {
        {"101", ".icon.png.part-" + gone, false},
        {"101", ".still-1.png.part-" + gone, false},
        {"102", ".video.mp4.part-" + gone, false},
        {"101", ".icon.png.part-" + live, true},
        {"101", "icon.png", true},
        {"101", "icon.png.part-" + gone, true}, // not hidden: not one of ours
        {"101", ".icon.png.part-" + gone + "x", true},
        {"101", ".icon.png.part-", true},
    };
    const auto creatives = folder_.Path() / "creatives";
    for (const LeftoverCase& c : cases) {
        std::filesystem::create_directories(creatives / c.Game);
        std::ofstream(creatives / c.Game / c.Name, std::ios::binary) << std::string(4096, 'p');
    }
    // Even a command that just lists does the cleaning; no upload is needed to set it off.
    MustRun({"list"});
    for (const LeftoverCase& c : cases) {
        SCOPED_TRACE(std::string(c.Game) + "/" + c.Name);
        EXPECT_EQ(std::filesystem::exists(creatives / c.Game / c.Name), c.Kept);
    }
}

TEST_F(AdminCommandsTest, ASignatureIsKeptOnlyAsADigest) {
    // The file ends in a line end, but the digest below is compared with that of the bare
    // signature, so the line end must not become part of it. The platform option may be repeated,
    // and each one given is added.
    const auto created =
        MustRun({"create-project", "--id", "7", "--name", "Survival", "--platform", "Google", "--platform",
                 "UDP", "--signature-file", Write("signature", kSignature + "\n")});
    EXPECT_NE(created.Out.find("created project 7 on Google UDP"), std::string::npos) << created.Out;
    EXPECT_EQ(created.Out.find(kSignature), std::string::npos) << "a given signature is not echoed";
    // Looked up on the second platform given, which shows that the first is not the only one
    // stored.
    auto project = Store()->FindProject(7, Platforms::UDP);
    ASSERT_TRUE(project && project->OnPlatform);
    EXPECT_TRUE(SameDigest(project->SignatureDigest, SignatureDigest(kSignature)));
    EXPECT_EQ(DatabaseBytes().find(kSignature), std::string::npos)
        << "the signature is not in the database file";
    EXPECT_EQ(MustRun({"list"}).Out.find(kSignature), std::string::npos);

    const auto generated = MustRun({"create-project", "--id", "8"});
    // With no signature given, the command makes one and prints it this once. The test cuts out
    // the text between this marker and the end of the line.
    const std::string marker = "(shown only now; the server keeps a digest of it): ";
    const auto at = generated.Out.find(marker);
    ASSERT_NE(at, std::string::npos) << generated.Out;
    std::string made = generated.Out.substr(at + marker.size());
    made.erase(made.find('\n'));
    EXPECT_GE(made.size(), 35u);
    EXPECT_LE(made.size(), 55u);
    // Ties the printed text to the stored digest: a printed signature of the right length that did
    // not match would be useless to whoever copied it.
    EXPECT_TRUE(
        SameDigest(Store()->FindProject(8, Platforms::Google)->SignatureDigest, SignatureDigest(made)));
}

TEST_F(AdminCommandsTest, TheRecordChangesOnlyWhatIsGiven) {
    CreateProject();
    MustRun(
        {"set-record", "--id", "7", "--platform", "Google", "--show-ads", "0", "--campaign-override", "3"});
    // Names one flag, so the two values set by the call before must survive it.
    MustRun({"set-record", "--id", "7", "--platform", "Google", "--enable-log", "1"});
    const auto flags = Store()->FindProject(7, Platforms::Google)->Flags;
    // Fields not named here take their defaults, so the comparison also catches a flag that
    // changed without being asked for.
    EXPECT_EQ(flags, (ProjectFlags{.ShowAds = false, .EnableLog = true, .CampaignOverride = 3}));
}

TEST_F(AdminCommandsTest, PlacementsMediationAndPromotedGamesAreStoredAsTyped) {
    CreateProject();
    // The number after the colon is optional: "Network:0" stores 0, while plain "Both" stores 1.
    MustRun(
        {"set-placements", "--id", "7", "--platform", "Google", "LevelFailed=Network:0", "MainMenu=Both"});
    EXPECT_EQ(Store()->Placements(7, Platforms::Google),
              (std::vector<PlacementEntry>{{PlacementNames::LevelFailed, PlacementTypes::Network, 0},
                                           {PlacementNames::MainMenu, PlacementTypes::Both, 1}}));

    const std::string key = "a-rather-long-network-key-9876";
    // A banner reads PLATFORM:SIZE:POSITION:SECONDS, so this one is size 3 at position 1 for 12.5
    // seconds. A key is split at its first two colons only, so "Amazon:FBAppId:with:colons" keeps
    // "with:colons" as its value.
    MustRun({"set-mediation", "--id", "7", "--banner", "Google:3:1:12.5", "--key", "Google:ISKey:" + key,
             "--key", "Amazon:FBAppId:with:colons"});
    const auto mediation = Store()->Mediation(7);
    EXPECT_EQ(mediation.Banners, (std::vector<BannerRow>{{Platforms::Google, 3, 1, 12.5}}));
    ASSERT_EQ(mediation.Keys.size(), 2u);
    EXPECT_EQ(mediation.Keys[1].AdKey, "with:colons");
    const auto listing = MustRun({"list"}).Out;
    EXPECT_EQ(listing.find(key), std::string::npos) << "keys are not shown whole";
    EXPECT_NE(listing.find("****9876"), std::string::npos) << listing;

    MustRun({"add-promoted", "--id", "101", "--name", "Ember Trail", "--store",
             "Google=https://store.test/101", "--promo", "Walk the trail", "--promo", "Free to play"});
    // The name comes from --as and not from the source file, so picture.png is stored as icon.png
    // and its link becomes "101/icon.png".
    MustRun({"upload-creative", "--game", "101", "--type", "ICON", "--file",
             Write("picture.png", "PNG bytes"), "--as", "icon.png"});
    auto store = Store();
    EXPECT_EQ(store->PromotedFor(7, Platforms::Google), std::vector<int32_t>{101});
    EXPECT_EQ(store->PromoTexts({101}).size(), 2u);
    EXPECT_EQ(store->Creatives(101), (std::vector<CreativeEntry>{{101, AdTypes::ICON, "101/icon.png"}}));
    std::ifstream stored(folder_.Path() / "creatives" / "101" / "icon.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), "PNG bytes");

    // Adding an id that exists is an update here, whereas create-project refuses one. No --promo
    // is given, so the two earlier texts must remain.
    MustRun(
        {"add-promoted", "--id", "101", "--name", "Ember Trail", "--store", "Apple=https://apps.test/101"});
    EXPECT_EQ(Store()->PromoTexts({101}).size(), 2u) << "texts stay unless new ones are given";
}

TEST_F(AdminCommandsTest, BadInputIsRefusedAndNothingIsWritten) {
    // Project 7 and game 101 exist beforehand so that the cases below are refused for the reason
    // they name and not for a missing project or game.
    CreateProject();
    MustRun(
        {"add-promoted", "--id", "101", "--name", "Ember Trail", "--store", "Google=https://store.test/101"});
    const std::string before = MustRun({"list"}).Out;
    const std::string picture = Write("picture.png", "PNG");
    struct Case {
        std::vector<std::string> Arguments;
        std::string Says;
    };
    // Each case names part of the message it expects, so a refusal for some other reason fails the
    // test. Those that expect "refused reply" hold text that looks harmless but contains words the
    // game takes for a failure, such as Sorry in "Sorry Games" or Invalid in "InvalidKey"; sent
    // inside a good reply, they would make the game reject it.
    const std::vector<Case> cases = {
        {{"create-project", "--id", "0"}, "ids are numbers from 1"},
        {{"create-project", "--id", "9", "--signature-file", Write("short", "too-short")},
         "35 to 55 characters"},
        {{"create-project", "--id", "9", "--platform", "Windows"}, "not a platform"},
        {{"create-project", "--id", "7"}, "exists already"},
        {{"set-record", "--id", "99", "--platform", "Google", "--show-ads", "1"}, "no project 99"},
        {{"set-record", "--id", "7", "--platform", "Google", "--campaign-type", "5"}, "campaign-type"},
        {{"set-placements", "--id", "7", "--platform", "Google", "Menu=Both"}, "not a placement"},
        {{"set-placements", "--id", "7", "--platform", "Google", "MainMenu=Everything"},
         "not a placement type"},
        {{"set-placements", "--id", "7", "--platform", "Google", "MainMenu=Both:2"}, "Use must be"},
        {{"set-mediation", "--id", "7", "--key", "Google:SecretSauce:x"}, "not a key name"},
        {{"set-mediation", "--id", "7", "--key", "Google:ISKey:InvalidKey"}, "refused reply"},
        {{"set-mediation", "--id", "7", "--banner", "Google:9:2:20"}, "banner size"},
        {{"set-mediation", "--id", "7", "--banner", "Google:4:2:forever"}, "PLATFORM:SIZE:POSITION:SECONDS"},
        {{"add-promoted", "--id", "102", "--name", "Sorry Games"}, "refused reply"},
        {{"add-promoted", "--id", "102", "--name", "Ok", "--promo", "Never failed yet"}, "refused reply"},
        {{"add-promoted", "--id", "102", "--name", "Ok", "--promo", "No Promo Message Synced"},
         "refused reply"},
        {{"add-promoted", "--id", "102", "--name", "Two\nlines"}, "control character"},
        {{"add-promoted", "--id", "102", "--name", "Ok", "--store", "Google=https://x.test/mismatch"},
         "refused reply"},
        {{"upload-creative", "--game", "101", "--type", "ICON", "--file", picture, "--as", "../escape.png"},
         "cannot name the creative"},
        {{"upload-creative", "--game", "101", "--type", "ICON", "--file", picture, "--as", ".hidden.png"},
         "starts with a dot"},
        {{"upload-creative", "--game", "101", "--type", "ICON", "--file", picture, "--as", "a\\b.png"},
         "may hold only"},
        {{"upload-creative", "--game", "555", "--type", "ICON", "--file", picture}, "no promoted game 555"},
        {{"upload-creative", "--game", "101", "--type", "POSTER", "--file", picture}, "not a creative type"},
    };
    for (const auto& c : cases) {
        auto run = Run(c.Arguments);
        EXPECT_NE(run.Exit, 0) << c.Arguments.front() << " " << c.Says;
        EXPECT_NE((run.Err + run.Out).find(c.Says), std::string::npos)
            << "expected \"" << c.Says << "\" from " << c.Arguments.front() << ", got: " << run.Err
            << run.Out;
    }
    EXPECT_EQ(MustRun({"list"}).Out, before) << "no refused command changed the store";
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "escape.png"));
    // A refused upload must not leave so much as an empty folder for the unknown game.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "creatives" / "555"));
}

} // namespace
} // namespace project_server::test
