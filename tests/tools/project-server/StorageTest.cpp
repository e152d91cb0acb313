// The store's contract, run on SQLite and on PostgreSQL alike.

#include "StoreFixture.h"

#include "tools/project-server/SchemaMigrations.h"

#include <atomic>
#include <thread>

namespace project_server::test {
namespace {

using Tamberworks::Shared::AdTypes;

// The subclass adds nothing but a suite name of its own, so the instantiation at the end applies
// to these tests alone. GoogleTest builds a new fixture for each test, so each starts on an empty
// database, while every OpenProjects() or OpenDatabase() call inside one test reaches the same
// address.
class StorageTest : public StoreTest {};

TEST_P(StorageTest, ProjectsAnswerTheirRecordPerPlatform) {
    auto store = OpenProjects();
    store->CreateProject(12, "Survival", "digest-12", {Platforms::Google, Platforms::UDP});

    auto google = store->FindProject(12, Platforms::Google);
    ASSERT_TRUE(google);
    EXPECT_EQ(google->SignatureDigest, "digest-12");
    EXPECT_TRUE(google->OnPlatform);
    EXPECT_EQ(google->Flags, ProjectFlags{}) << "a platform never given a record answers the defaults";

    // CampaignType and CampaignOverride get different numbers, 2 and 3, so a store that swapped
    // the two would fail the comparison.
    ProjectFlags flags{.TestAds = true,
                       .ShowAds = false,
                       .ShowCrossPromo = true,
                       .EnableLog = true,
                       .CampaignType = 2,
                       .CampaignOverride = 3};
    store->SetFlags(12, Platforms::UDP, flags);
    EXPECT_EQ(store->FindProject(12, Platforms::UDP)->Flags, flags);
    EXPECT_EQ(store->FindProject(12, Platforms::Google)->Flags, ProjectFlags{}) << "platforms are separate";

    auto apple = store->FindProject(12, Platforms::Apple);
    ASSERT_TRUE(apple) << "the project exists even where it is not published";
    EXPECT_FALSE(apple->OnPlatform);
    // Two kinds of absence stay distinct: a known project on an unpublished platform answers a
    // record with OnPlatform false, while an unknown id answers no record at all.
    EXPECT_FALSE(store->FindProject(13, Platforms::Google));

    store->SetFlags(12, Platforms::Apple, flags);
    EXPECT_TRUE(store->FindProject(12, Platforms::Apple)->OnPlatform)
        << "setting a record publishes the platform";

    auto projects = store->ListProjects();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].Name, "Survival");
    // Google and UDP come from CreateProject and Apple from the SetFlags call above; setting flags
    // on UDP, already published, adds no second entry.
    EXPECT_EQ(projects[0].OnPlatforms.size(), 3u);
}

TEST_P(StorageTest, RefusesWhatWouldCorruptTheCatalogue) {
    auto store = OpenProjects();
    store->CreateProject(1, "One", "d1", {Platforms::Google});
    EXPECT_THROW(store->CreateProject(1, "Again", "d2", {}), StoreError);
    EXPECT_EQ(store->FindProject(1, Platforms::Google)->SignatureDigest, "d1")
        << "the first project is untouched";
    // Project 2 was never created. The placements and mediation passed here are empty, so the
    // refusal cannot hang on inserting a row that points at a missing project: the store has to
    // check the project itself.
    EXPECT_THROW(store->SetFlags(2, Platforms::Google, {}), StoreError);
    EXPECT_THROW(store->SetPlacements(2, Platforms::Google, {}), StoreError);
    EXPECT_THROW(store->SetMediation(2, {}), StoreError);
    // No promoted game has been saved, so 101 is unknown to both calls that follow.
    EXPECT_THROW(store->SetPromoTexts(101, {"x"}), StoreError);
    EXPECT_THROW(store->SaveCreative({101, AdTypes::ICON, "101/icon.png"}), StoreError);
}

TEST_P(StorageTest, PlacementsKeepTheirOrderAndAreReplacedWhole) {
    auto store = OpenProjects();
    store->CreateProject(1, "One", "d", {Platforms::Google, Platforms::Apple});
    // Vectors compare position by position, and the last numbers run 1, 0, 7, so a store that
    // sorted its rows by that number would fail.
    const std::vector<PlacementEntry> first = {{PlacementNames::LevelFailed, PlacementTypes::Both, 1},
                                               {PlacementNames::MainMenu, PlacementTypes::Network, 0},
                                               {PlacementNames::PauseScreen, PlacementTypes::CrossPromo, 7}};
    store->SetPlacements(1, Platforms::Google, first);
    // Writing Apple's list between Google's write and read shows that a replacement stays within
    // one platform.
    store->SetPlacements(1, Platforms::Apple, {{PlacementNames::LoadingScreen, PlacementTypes::Network, 1}});
    EXPECT_EQ(store->Placements(1, Platforms::Google), first);

    const std::vector<PlacementEntry> second = {{PlacementNames::LevelComplete, PlacementTypes::Network, 1}};
    // Going from three entries to one catches a store that overwrites row by row and leaves the
    // old second and third behind.
    store->SetPlacements(1, Platforms::Google, second);
    EXPECT_EQ(store->Placements(1, Platforms::Google), second);
    EXPECT_EQ(store->Placements(1, Platforms::Apple).size(), 1u);
    EXPECT_TRUE(store->Placements(1, Platforms::Amazon).empty());
}

TEST_P(StorageTest, MediationRowsBelongToOneProject) {
    auto store = OpenProjects();
    store->CreateProject(1, "One", "d", {Platforms::Google});
    store->CreateProject(2, "Two", "e", {Platforms::Google});
    // The same key name appears under two platforms, so a row is identified by project, platform
    // and name together.
    const MediationRows rows{{{Platforms::Google, 4, 2, 20.5}, {Platforms::Apple, 1, 1, 30.0}},
                             {{Platforms::Google, "ISKey", " g-key "}, {Platforms::UDP, "ISKey", "u-key"}}};
    store->SetMediation(1, rows);
    EXPECT_EQ(store->Mediation(1), rows) << "values come back exactly, spaces and fractions included";
    EXPECT_EQ(store->Mediation(2), MediationRows{});

    // Both lists are replaced in one call: the empty banner list clears the two old banners, and
    // the two old keys give way to the single new one.
    store->SetMediation(1, {{}, {{Platforms::Amazon, "FBAppId", "fb"}}});
    EXPECT_TRUE(store->Mediation(1).Banners.empty());
    EXPECT_EQ(store->Mediation(1).Keys.size(), 1u);
}

TEST_P(StorageTest, PromotedGamesAreOfferedWhereTheyHaveAStoreLink) {
    auto store = OpenProjects();
    store->SavePromoted({101, "Ember Trail", {{Platforms::Google, "https://store.test/101"}}});
    store->SavePromoted(
        {102,
         "Frost Harbor",
         {{Platforms::Google, "https://store.test/102"}, {Platforms::Apple, "https://apps.test/102"}}});
    // The asking game has a Google link of its own, so its absence from the Google answer below
    // comes from being left out on purpose and not from lacking a link.
    store->SavePromoted({7, "The asking game", {{Platforms::Google, "https://store.test/7"}}});
    store->SavePromoted({103, "Cobalt Keep", {{Platforms::Apple, "https://apps.test/103"}}});

    EXPECT_EQ(store->PromotedFor(7, Platforms::Google), (std::vector<int32_t>{101, 102}))
        << "in the order they were added, without the asking game";
    EXPECT_EQ(store->PromotedFor(7, Platforms::Apple), (std::vector<int32_t>{102, 103}));
    EXPECT_TRUE(store->PromotedFor(7, Platforms::Amazon).empty());

    // Game 101 trades its Google link for an Apple one. It therefore leaves the Google list and
    // heads the Apple list, though its Apple link was saved last.
    store->SavePromoted({101, "Ember Trail II", {{Platforms::Apple, "https://apps.test/101"}}});
    EXPECT_EQ(store->PromotedFor(7, Platforms::Apple), (std::vector<int32_t>{101, 102, 103}))
        << "saving again keeps the game's place and replaces its links";
    EXPECT_EQ(store->PromotedFor(7, Platforms::Google), (std::vector<int32_t>{102}));

    // A game may hold several texts, and each call replaces that game's whole set, so "Old text"
    // must not come back.
    store->SetPromoTexts(102, {"Sail the frozen sea", "Free to play"});
    store->SetPromoTexts(101, {"Old text"});
    store->SetPromoTexts(101, {"Walk the ember trail"});
    // The answer follows the order of the ids asked for, then the order of each game's texts. Game
    // 103 has none and adds nothing.
    EXPECT_EQ(store->PromoTexts({102, 101, 103}),
              (std::vector<PromoMessage>{
                  {102, "Sail the frozen sea"}, {102, "Free to play"}, {101, "Walk the ember trail"}}));
}

TEST_P(StorageTest, CreativeRowsCarryTheGamesNameAndStoreLink) {
    auto store = OpenProjects();
    store->SavePromoted({101, "Ember Trail", {{Platforms::Google, "https://store.test/101"}}});
    store->SavePromoted({102, "Frost Harbor", {{Platforms::Apple, "https://apps.test/102"}}});
    store->SaveCreative({101, AdTypes::ICON, "101/icon.png"});
    store->SaveCreative({101, AdTypes::INTERSTITIAL, "101/still-1.png"});
    store->SaveCreative({102, AdTypes::ICON, "102/icon.png"});
    // The file path identifies a creative. This save turns the ICON row into a VIDEO row, which is
    // why the first row expected below carries type 4 and still stands ahead of the still image
    // saved before the change.
    store->SaveCreative({101, AdTypes::VIDEO, "101/icon.png"}); // re-typed, not added twice

    EXPECT_EQ(
        store->CreativeRows({101, 102}, Platforms::Google),
        (std::vector<CreativeRow>{{"Ember Trail", 101, 4, "101/icon.png", "https://store.test/101"},
                                  {"Ember Trail", 101, 2, "101/still-1.png", "https://store.test/101"}}))
        << "a game without a store link on the platform has no rows there";
    EXPECT_EQ(store->Creatives(101).size(), 2u);
    // The path lookup takes no platform: 102 has no rows for Google, yet its file is still known.
    EXPECT_TRUE(store->IsCreative("102/icon.png"));
    EXPECT_FALSE(store->IsCreative("102/other.png"));
}

TEST_P(StorageTest, TextsAreStoredVerbatimNeverReadAsSql) {
    auto store = OpenProjects();
    // The quote and bracket would end a literal, the dashes would comment out the rest, and $1 and
    // ? look like parameter marks. The text goes through names, digests, links and messages, and
    // must come back character for character.
    const std::string hostile = "x'); DROP TABLE projects; -- \" $1 ?";
    store->CreateProject(5, hostile, hostile, {Platforms::Google});
    store->SavePromoted({101, hostile, {{Platforms::Google, hostile}}});
    store->SetPromoTexts(101, {hostile});
    EXPECT_EQ(store->FindProject(5, Platforms::Google)->SignatureDigest, hostile);
    EXPECT_EQ(store->ListProjects().at(0).Name, hostile);
    EXPECT_EQ(store->PromoTexts({101}).at(0).Message, hostile);
    EXPECT_TRUE(store->IsKnownSignature(hostile));
    // Pasted between quotes in a condition, this text would make it true for every row; as a bound
    // value it is only a digest that no project has.
    EXPECT_FALSE(store->IsKnownSignature("' OR '1'='1"));
}

TEST_P(StorageTest, ReadersAndAWriterTogetherSeeNoErrors) {
    auto store = OpenProjects();
    store->CreateProject(1, "One", "d", {Platforms::Google});
    std::atomic<int> failures{0};
    std::vector<std::thread> readers;
    // Six readers make 150 lookups each, 900 in all, on the same store that the main thread writes
    // to.
    for (int t = 0; t < 6; ++t)
        readers.emplace_back([&] {
            for (int i = 0; i < 150; ++i) {
                try {
                    // Project 1 exists throughout, so an empty answer counts as a failure just
                    // like an error. StoreError is caught inside the thread because an exception
                    // leaving a thread function ends the whole process.
                    if (!store->FindProject(1, Platforms::Google)) ++failures;
                } catch (const StoreError&) {
                    ++failures;
                }
            }
        });
    // CampaignType cycles through 0 to 3, so each write changes the stored value.
    for (int i = 0; i < 40; ++i)
        store->SetFlags(1, Platforms::Google, {.CampaignType = i % 4});
    // The threads hold references to the store and the counter, so they must finish before the
    // count is read and before either goes out of scope.
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST_P(StorageTest, ANewDatabaseGetsTheLatestSchema) {
    // The temporary store is destroyed at the end of the statement, so the next line really
    // reopens an existing database.
    EXPECT_EQ(OpenProjects()->SchemaVersion(), LatestSchemaVersion());
    EXPECT_EQ(OpenProjects()->SchemaVersion(), LatestSchemaVersion()) << "opening again changes nothing";
}

TEST_P(StorageTest, AnOlderDatabaseIsMigratedWithItsDataKept) {
    {
        // The scope returns the lease and closes this database before the store opens the same
        // address.
        auto database = OpenDatabase();
        // Stops the migration at version 1; opening through OpenProjects() would go straight to
        // the latest.
        ASSERT_EQ(MigrateSchema(*database, 1), 1);
        auto lease = database->Borrow();
        // Rows go in by plain SQL because they must exist before the later migrations run.
        lease->Run("INSERT INTO projects (id, name, signature_digest) VALUES ($1, $2, $3)",
                   std::vector<SqlValue>{int64_t{9}, std::string("Old"), std::string("old-digest")});
        lease->Run("INSERT INTO project_platforms (project_id, platform, show_ads) VALUES ($1, $2, $3)",
                   std::vector<SqlValue>{int64_t{9}, std::string("Google"), int64_t{0}});
    }
    auto store = OpenProjects();
    EXPECT_EQ(store->SchemaVersion(), LatestSchemaVersion());
    auto project = store->FindProject(9, Platforms::Google);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->SignatureDigest, "old-digest");
    EXPECT_FALSE(project->Flags.ShowAds);
    // Project 9 was inserted before the migration, so accepting its mediation also shows that the
    // store recognises the carried-over row.
    store->SetMediation(9, {{{Platforms::Google, 4, 2, 20.0}}, {}});
    store->SavePromoted({101, "New", {{Platforms::Google, "https://store.test/101"}}});
    EXPECT_EQ(store->Mediation(9).Banners.size(), 1u) << "the tables of later versions exist";
}

TEST_P(StorageTest, ADatabaseFromANewerServerIsLeftUntouched) {
    {
        auto store = OpenProjects();
        store->CreateProject(1, "One", "d", {Platforms::Google});
    }
    {
        auto database = OpenDatabase();
        auto lease = database->Borrow();
        // One above the latest version stands for a database written by a newer server.
        lease->Run("UPDATE schema_version SET version = $1",
                   std::vector<SqlValue>{int64_t{LatestSchemaVersion() + 1}});
    }
    // A try block is used because the message is checked as well as the type. FAIL() returns from
    // the test, so the checks below run only after a refusal.
    try {
        OpenProjects();
        FAIL() << "a newer schema must be refused";
    } catch (const StoreError& error) {
        EXPECT_NE(std::string(error.what()).find("newer"), std::string::npos) << error.what();
    }
    // Read through the plain database, since OpenProjects() refuses this schema.
    auto database = OpenDatabase();
    auto lease = database->Borrow();
    EXPECT_EQ(ReadSchemaVersion(*lease), LatestSchemaVersion() + 1);
    EXPECT_EQ(lease->Run("SELECT name FROM projects").size(), 1u);
}

// SetUp compares the value with "postgresql" and treats anything else as SQLite. BackendName uses
// it as the test's name suffix, so values must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values("sqlite", "postgresql"), BackendName);

} // namespace
} // namespace project_server::test
