/*
 * Turns the program's arguments into either a running server or one administrative command against
 * the store. The options and subcommands are bound to local variables, and parsing fills these and
 * runs the callback of the chosen subcommand, which stores a closure in `command` but does not
 * touch the store. Only after parsing is the default data folder made, and then an empty `command`
 * leads to RunServe while a set one gets a freshly opened store and creatives folder. The closures
 * hold references to the locals, so they must run before RunServerCommandLine returns.
 */
#include "tools/project-server/ServerCommandLine.h"

#include "tools/project-server/AdminCommands.h"
#include "tools/project-server/DemoSeed.h"
#include "tools/project-server/OpenStore.h"
#include "tools/project-server/ServeCommand.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <functional>
#include <istream>
#include <ostream>

namespace project_server {
namespace {

// Resolves the Linux link to the running executable, so the result does not depend on where the
// program was started. The error_code overload keeps a failed read from throwing, and the current
// folder is used in its place.
std::filesystem::path ProgramFolder() {
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : program.parent_path();
}

// The store and the creatives live in the user's data folder unless --db and
// --creatives say otherwise, so a build folder (or wherever the program sits)
// is never written to.
std::filesystem::path DefaultDataFolder() {
    const auto name = std::filesystem::path("survival-project-server");
    // A relative XDG_DATA_HOME is passed over, since it would move the store with the current
    // folder. For example, /data gives /data/survival-project-server, while "data" falls through
    // to HOME and gives .local/share/survival-project-server under it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / name;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / name;
    return std::filesystem::current_path() / name;
}

// Prefers the settings file in the assets folder beside the program and otherwise names the one in
// the source tree, a path fixed when the program was built. That second path is returned without a
// check, so a missing file shows up only when something reads it.
std::filesystem::path DefaultDemoSettings() {
    const auto relative = std::filesystem::path("Resources/Tamberworks/Playframe/PFKSettings.json");
    std::error_code error;
    if (auto beside = ProgramFolder() / "assets" / relative; std::filesystem::exists(beside, error))
        return beside;
    return std::filesystem::path(PROJECT_SERVER_SOURCE_ASSETS) / relative;
}

// Turns an option's number into a change: -1, the value of an option that was not given, becomes
// "no value", 0 becomes false and 1 becomes true. The optional keeps "leave it alone" apart from
// "turn it off".
std::optional<bool> Switch(int value) {
    if (value < 0) return std::nullopt;
    return value != 0;
}
// Works as Switch does but keeps the number, because 0 is a real campaign type here and only a
// negative value can mean that none was given.
std::optional<int32_t> Campaign(int value) {
    if (value < 0) return std::nullopt;
    return value;
}

} // namespace

int RunServerCommandLine(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App app{
        "project-server: a local reference server of the project-server protocol the game speaks.\n"
        "Without a command it serves; the commands administer the store. See docs/project-server.md."};
    // None or one subcommand is accepted; none is what later selects serving.
    app.require_subcommand(0, 1);
    // Lets a subcommand hand options it does not know back to the program, so `list --db my.db`
    // works as well as `--db my.db list`.
    app.fallthrough();

    ServeSettings serve;
    const auto dataFolder = DefaultDataFolder();
    // The defaults have to be in place before the options are added, because capture_default_str
    // copies the current value into the help text at that moment.
    serve.Database = (dataFolder / "project-server.db").string();
    serve.Creatives = dataFolder / "creatives";
    serve.DemoSettings = DefaultDemoSettings();
    app.add_option("--db", serve.Database,
                   "The store: a SQLite file (made on first use), or a postgresql:// address")
        ->capture_default_str();
    app.add_option("--creatives", serve.Creatives, "The folder of the creative files")->capture_default_str();

    app.add_option("--host", serve.Server.Host, "Address to listen on")->capture_default_str();
    app.add_option("--port", serve.Server.Port, "Port to listen on (0: any free port, printed at start)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // When serving, this number also goes to OpenStore, so the store is opened with the request
    // threads in mind.
    app.add_option("--threads", serve.Server.Tuning.Threads,
                   "Requests served at once (a kept-alive connection holds one)")
        ->check(CLI::Range(1, 4096))
        ->capture_default_str();
    app.add_option("--web", serve.Server.WebFolder,
                   "Serve the browser build's page from this folder (build/web) at / beside the protocol")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--in-eea", serve.Server.InEea, "The region lookup answers that the player is in the EEA");
    // The texts are only collected here. RunServe parses them and returns 2 at the first one it
    // cannot use, before the store is opened.
    app.add_option("--fault", serve.Faults,
                   "PATH=SPEC: inject a fault into one path (delay:MS, hang, close-mid-body, status:CODE, "
                   "word:TEXT, huge[:BYTES], with N* for the next N requests only); repeatable");
    app.add_option("--admin-token-file", serve.AdminTokenFile,
                   "Turns on admin calls with the token in this file (or PROJECT_SERVER_ADMIN_TOKEN)")
        ->check(CLI::ExistingFile);
    bool quiet = false;
    app.add_flag("--quiet", quiet, "Do not log each request");
    app.add_flag("--demo", serve.Demo,
                 "Seed the demo (project, placements, three promoted games) before serving");
    app.add_option("--demo-settings", serve.DemoSettings,
                   "The project settings record whose project number and signature the demo serves")
        ->capture_default_str();
    app.add_option("--ffmpeg", serve.Ffmpeg, "The ffmpeg program that makes the demo's videos")
        ->capture_default_str();

    // Stays empty unless a subcommand is parsed, and that emptiness is the test for serving. It
    // postpones the work until parsing has succeeded and the store is open, so a bad argument
    // never leaves a command half done.
    std::function<void(ProjectStore&, CreativeFolder&)> command;

    auto* seed = app.add_subcommand("seed-demo", "Seed the demo and exit");
    seed->callback([&] {
        command = [&](ProjectStore& store, CreativeFolder& creatives) {
            SeedDemo(store, creatives, {serve.DemoSettings, serve.Ffmpeg}, out);
        };
    });

    NewProject project;
    auto* create =
        app.add_subcommand("create-project", "Create a project (its signature made and shown once, "
                                             "or read with --signature-file)");
    create->add_option("--id", project.Id, "The project's number")->required();
    create->add_option("--name", project.Name, "A name for listings");
    create->add_option("--platform", project.Platforms,
                       "A platform it is published on (repeatable; Google if none)");
    create->add_option("--signature-file", project.SignatureFile,
                       "Read the signature from this file (- for standard input)");
    create->callback([&] {
        // `in` is handed on so that the signature can come from standard input when
        // --signature-file is "-".
        command = [&](ProjectStore& store, CreativeFolder&) {
            CreateProjectCommand(store, project, in, out);
        };
    });

    RecordChange record;
    // -1 marks an option that was not given. The range checks below apply to what the user types,
    // so -1 cannot be entered, and the marker cannot be confused with a real value.
    int testAds = -1, showAds = -1, showCrossPromo = -1, enableLog = -1, campaignType = -1,
        campaignOverride = -1;
    auto* setRecord =
        app.add_subcommand("set-record", "Set a project's record on one platform (unset values stay)");
    setRecord->add_option("--id", record.Id, "The project's number")->required();
    setRecord->add_option("--platform", record.Platform, "Google, Apple, Amazon or UDP")->required();
    setRecord->add_option("--test-ads", testAds, "0 or 1")->check(CLI::Range(0, 1));
    setRecord->add_option("--show-ads", showAds, "0 or 1")->check(CLI::Range(0, 1));
    setRecord->add_option("--show-cross-promo", showCrossPromo, "0 or 1")->check(CLI::Range(0, 1));
    setRecord->add_option("--enable-log", enableLog, "0 or 1")->check(CLI::Range(0, 1));
    setRecord->add_option("--campaign-type", campaignType, "0 local, 1 brand, 2 category, 3 universal")
        ->check(CLI::Range(0, 3));
    setRecord->add_option("--campaign-override", campaignOverride, "0 to 3, as --campaign-type")
        ->check(CLI::Range(0, 3));
    // Runs once the subcommand's options have been read, so the numbers are final. With
    // `--show-ads 0` alone, ShowAds becomes false and the five other fields hold no value.
    setRecord->callback([&] {
        record.TestAds = Switch(testAds);
        record.ShowAds = Switch(showAds);
        record.ShowCrossPromo = Switch(showCrossPromo);
        record.EnableLog = Switch(enableLog);
        record.CampaignType = Campaign(campaignType);
        record.CampaignOverride = Campaign(campaignOverride);
        command = [&](ProjectStore& store, CreativeFolder&) { SetRecordCommand(store, record, out); };
    });

    int32_t placementsId = 0;
    std::string placementsPlatform;
    std::vector<std::string> placements;
    auto* setPlacements =
        app.add_subcommand("set-placements", "Replace a project's placements on one platform, in order");
    setPlacements->add_option("--id", placementsId, "The project's number")->required();
    setPlacements->add_option("--platform", placementsPlatform, "Google, Apple, Amazon or UDP")->required();
    // The positional list is not required, so naming no placement passes an empty list to
    // SetPlacementsCommand.
    setPlacements->add_option("placements", placements,
                              "NAME=TYPE[:USE], e.g. MainMenu=Both LevelFailed=Network:0");
    setPlacements->callback([&] {
        command = [&](ProjectStore& store, CreativeFolder&) {
            SetPlacementsCommand(store, placementsId, placementsPlatform, placements, out);
        };
    });

    int32_t mediationId = 0;
    std::vector<std::string> banners, keys;
    auto* setMediation =
        app.add_subcommand("set-mediation", "Replace a project's banner rows and network keys");
    setMediation->add_option("--id", mediationId, "The project's number")->required();
    setMediation->add_option("--banner", banners,
                             "PLATFORM:SIZE:POSITION:SECONDS, e.g. Google:4:2:20 (repeatable)");
    setMediation->add_option("--key", keys, "PLATFORM:NAME:VALUE, e.g. Google:ISKey:abc (repeatable)");
    setMediation->callback([&] {
        command = [&](ProjectStore& store, CreativeFolder&) {
            SetMediationCommand(store, mediationId, banners, keys, out);
        };
    });

    PromotedChange promoted;
    std::vector<std::string> promoTexts;
    auto* addPromoted =
        app.add_subcommand("add-promoted", "Add a promoted game, or update its name and links");
    addPromoted->add_option("--id", promoted.Id, "The game's project number")->required();
    addPromoted->add_option("--name", promoted.Name, "Its application name, as ads show it")->required();
    addPromoted->add_option("--store", promoted.StoreLinks, "PLATFORM=LINK, its store page (repeatable)");
    // The option's handle is kept so that the callback can ask whether --promo was given at all.
    auto* promo =
        addPromoted->add_option("--promo", promoTexts, "A promo text (repeatable; replaces its texts)");
    addPromoted->callback([&] {
        // Without --promo the field keeps its initial value, so the command can tell "no texts
        // mentioned" from a list that replaces the old ones.
        if (promo->count() > 0) promoted.PromoTexts = promoTexts;
        command = [&](ProjectStore& store, CreativeFolder&) { AddPromotedCommand(store, promoted, out); };
    });

    CreativeUpload upload;
    auto* uploadCreative =
        app.add_subcommand("upload-creative", "Copy a file in as a promoted game's creative");
    uploadCreative->add_option("--game", upload.Game, "The promoted game's number")->required();
    uploadCreative->add_option("--type", upload.Type, "ICON, INTERSTITIAL, VIDEO or INTERSTITIALVIDEO")
        ->required();
    uploadCreative->add_option("--file", upload.File, "The file to copy")
        ->required()
        ->check(CLI::ExistingFile);
    uploadCreative->add_option("--as", upload.As, "Its name in the game's folder (default: the file's name)");
    uploadCreative->callback([&] {
        command = [&](ProjectStore& store, CreativeFolder& creatives) {
            UploadCreativeCommand(store, creatives, upload, out);
        };
    });

    auto* list = app.add_subcommand("list", "List everything stored");
    list->callback([&] {
        command = [&](ProjectStore& store, CreativeFolder& creatives) { ListCommand(store, creatives, out); };
    });

    try {
        // The callback of the chosen subcommand runs inside this call, so `command` is settled
        // when it returns.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help by throwing as well, with exit code 0. app.exit prints the help or
        // the error and returns its code; each nonzero code is folded into 2.
        return app.exit(error, out, err) == 0 ? 0 : 2; // help is not an error
    }
    serve.Server.LogRequests = !quiet;
    if (serve.Database == (dataFolder / "project-server.db").string()) {
        // SQLite makes the file, not its folder.
        std::error_code error;
        // A folder that is already there is not an error, so later runs pass straight through.
        std::filesystem::create_directories(dataFolder, error);
        if (error) {
            err << "project-server: cannot make the data folder " << dataFolder.string() << ": "
                << error.message() << '\n';
            return 1;
        }
    }
    // Nothing reads `serve` after the move, since this path returns. The serving options, such as
    // --port and --demo, take effect only here; beside a command they are parsed and then ignored.
    if (!command) return RunServe(std::move(serve), out, err);
    try {
        // The store is opened before the creatives folder and outlives it, and both last until the
        // command has finished.
        auto store = OpenStore(serve.Database, 2);
        CreativeFolder creatives(serve.Creatives);
        // Runs on this thread. An exception from the command, or from opening the store or folder,
        // ends in the handler below as one line on `err` and exit code 1.
        command(*store, creatives);
        return 0;
    } catch (const std::exception& error) {
        err << "project-server: " << error.what() << '\n';
        return 1;
    }
}

} // namespace project_server
