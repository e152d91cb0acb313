/*
 * Keeps projects, their per-platform settings and the promoted games in SQL tables, and reads them
 * back as plain structs. Reads borrow one connection for the whole call; writes go through
 * InWriteTransaction, so a StoreError thrown by a check inside the work undoes the call's earlier
 * statements. Lists are replaced by deleting the old rows and inserting the new ones with a
 * running position, which the reads sort by. Platforms and placements are stored by name, ad types
 * by number.
 */
#include "tools/project-server/SqlProjectStore.h"

#include "tools/project-server/SchemaMigrations.h"

namespace project_server {
namespace {

using Params = std::vector<SqlValue>;

// bool and int32_t widen to int64_t here, since SqlValue has no alternative for them; a true flag
// is bound as 1.
SqlValue Int(int64_t value) {
    return value;
}
SqlValue Text(std::string value) {
    return value;
}
// The stored text is the enum's name, so renaming a platform would leave existing rows that no
// longer match queries and that NamedColumn cannot read.
SqlValue Name(Platforms platform) {
    return Tamberworks::ToString(platform);
}

// The reverse of storing an enum by name. NULL reads as empty text, and a name TryParse does not
// know throws instead of falling back to a default, so one such row fails the whole read.
template <class E> E NamedColumn(const SqlRow& row, size_t column) {
    const std::string text = ColumnText(row, column);
    auto value = Tamberworks::TryParse<E>(text);
    if (!value) throw StoreError("stored name is not known: " + text);
    return *value;
}

// Called first inside a write transaction, so a missing project ends the work with a clear message
// before any row is touched.
void RequireProject(SqlConnection& connection, int32_t id) {
    if (connection.Run("SELECT 1 FROM projects WHERE id = $1", Params{Int(id)}).empty())
        throw StoreError("there is no project " + std::to_string(id));
}

// Makes sure the row for this project and platform exists. A new row names only its key, leaving
// the other columns to the schema; an existing row keeps its flags, so repeated calls are
// harmless.
void EnsurePlatform(SqlConnection& connection, int32_t id, Platforms platform) {
    connection.Run("INSERT INTO project_platforms (project_id, platform) VALUES ($1, $2) "
                   "ON CONFLICT (project_id, platform) DO NOTHING",
                   Params{Int(id), Name(platform)});
}

// Reads six neighbouring columns starting at `first`, in the order of kFlagColumns. FindProject
// writes the same columns out with a pp. prefix, so a new or moved flag has to change in all three
// places. With first = 2, campaign_override is read from column 7.
ProjectFlags FlagsFrom(const SqlRow& row, size_t first) {
    ProjectFlags flags;
    flags.TestAds = ColumnInt(row, first) != 0;
    flags.ShowAds = ColumnInt(row, first + 1) != 0;
    flags.ShowCrossPromo = ColumnInt(row, first + 2) != 0;
    flags.EnableLog = ColumnInt(row, first + 3) != 0;
    flags.CampaignType = static_cast<int32_t>(ColumnInt(row, first + 4));
    flags.CampaignOverride = static_cast<int32_t>(ColumnInt(row, first + 5));
    return flags;
}

// Fixed text, so joining it into a statement splices in no value. The order must match FlagsFrom.
constexpr const char* kFlagColumns =
    "test_ads, show_ads, show_cross_promo, enable_log, campaign_type, campaign_override";

} // namespace

SqlProjectStore::SqlProjectStore(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {
    // Runs before the constructor returns, so the other methods can rely on the tables being
    // there; if it throws, no store is created.
    MigrateSchema(*database_);
}

// Tells three cases apart in one query: no row means there is no project; a row with a NULL
// platform means the project exists but not on this platform; otherwise the flags are filled in.
// The platform test sits in the join condition because in the WHERE clause it would drop the
// second case.
std::optional<ProjectAccess> SqlProjectStore::FindProject(int32_t id, Platforms platform) {
    auto lease = database_->Borrow();
    auto rows =
        lease->Run("SELECT p.signature_digest, pp.platform, pp.test_ads, pp.show_ads, pp.show_cross_promo, "
                   "pp.enable_log, pp.campaign_type, pp.campaign_override FROM projects p "
                   "LEFT JOIN project_platforms pp ON pp.project_id = p.id AND pp.platform = $2 "
                   "WHERE p.id = $1",
                   Params{Int(id), Name(platform)});
    if (rows.empty()) return std::nullopt;
    ProjectAccess access;
    access.SignatureDigest = ColumnText(rows.front(), 0);
    // The join matches on pp.platform, so this column is NULL exactly when the LEFT JOIN found no
    // platform row.
    access.OnPlatform = rows.front()[1].has_value();
    if (access.OnPlatform) access.Flags = FlagsFrom(rows.front(), 2);
    return access;
}

// Gives the entries in the order SetPlacements received them. An unknown project and one without
// placements both give an empty list, so callers that need the difference must ask FindProject.
std::vector<PlacementEntry> SqlProjectStore::Placements(int32_t id, Platforms platform) {
    auto lease = database_->Borrow();
    auto rows = lease->Run("SELECT placement, placement_type, use_flag FROM placements "
                           "WHERE project_id = $1 AND platform = $2 ORDER BY position",
                           Params{Int(id), Name(platform)});
    std::vector<PlacementEntry> placements;
    for (const auto& row : rows)
        placements.push_back({NamedColumn<PlacementNames>(row, 0), NamedColumn<PlacementTypes>(row, 1),
                              static_cast<int32_t>(ColumnInt(row, 2))});
    return placements;
}

// Returns the rows of all the project's platforms together, each carrying its own platform.
// Banners and keys are numbered separately, so their positions say nothing about each other.
MediationRows SqlProjectStore::Mediation(int32_t id) {
    auto lease = database_->Borrow();
    MediationRows mediation;
    for (const auto& row :
         lease->Run("SELECT platform, banner_size, banner_position, ad_timer FROM banner_rows "
                    "WHERE project_id = $1 ORDER BY position",
                    Params{Int(id)}))
        mediation.Banners.push_back({NamedColumn<Platforms>(row, 0), static_cast<int32_t>(ColumnInt(row, 1)),
                                     static_cast<int32_t>(ColumnInt(row, 2)), ColumnDouble(row, 3)});
    for (const auto& row : lease->Run("SELECT platform, network, ad_key FROM key_rows "
                                      "WHERE project_id = $1 ORDER BY position",
                                      Params{Int(id)}))
        mediation.Keys.push_back({NamedColumn<Platforms>(row, 0), ColumnText(row, 1), ColumnText(row, 2)});
    return mediation;
}

// Expects the digest, not the signature itself: the text is matched exactly as given. Existence is
// all that matters, so one row is enough.
bool SqlProjectStore::IsKnownSignature(const std::string& digest) {
    auto lease = database_->Borrow();
    return !lease->Run("SELECT 1 FROM projects WHERE signature_digest = $1 LIMIT 1", Params{Text(digest)})
                .empty();
}

// The inner join drops games without a store link on this platform, and the id test drops the
// asking project itself. If games 1, 2 and 3 are promoted and only 1 and 3 have a link here,
// project 1 gets just 3. The id settles the order when positions are equal.
std::vector<int32_t> SqlProjectStore::PromotedFor(int32_t askingProject, Platforms platform) {
    auto lease = database_->Borrow();
    auto rows = lease->Run("SELECT g.id FROM promoted_games g "
                           "JOIN store_links l ON l.game_id = g.id AND l.platform = $2 "
                           "WHERE g.id <> $1 ORDER BY g.position, g.id",
                           Params{Int(askingProject), Name(platform)});
    std::vector<int32_t> games;
    for (const auto& row : rows)
        games.push_back(static_cast<int32_t>(ColumnInt(row, 0)));
    return games;
}

// Texts come out grouped by game, in the order of `games` and then by position. A game listed
// twice gives its texts twice, and one without texts adds nothing.
std::vector<PromoMessage> SqlProjectStore::PromoTexts(const std::vector<int32_t>& games) {
    auto lease = database_->Borrow();
    std::vector<PromoMessage> texts;
    for (int32_t game : games) {
        for (const auto& row : lease->Run(
                 "SELECT message FROM promo_texts WHERE game_id = $1 ORDER BY position", Params{Int(game)}))
            texts.push_back({game, ColumnText(row, 0)});
    }
    return texts;
}

// Follows the order of `games`, then each game's own positions. The link is the game's store link
// for the platform, repeated on each of its creatives; a game without such a link gives no rows
// even if it has creatives.
std::vector<CreativeRow> SqlProjectStore::CreativeRows(const std::vector<int32_t>& games,
                                                       Platforms platform) {
    auto lease = database_->Borrow();
    std::vector<CreativeRow> result;
    for (int32_t game : games) {
        for (const auto& row : lease->Run("SELECT g.name, c.ad_type, c.file_link, l.link FROM creatives c "
                                          "JOIN promoted_games g ON g.id = c.game_id "
                                          "JOIN store_links l ON l.game_id = g.id AND l.platform = $2 "
                                          "WHERE c.game_id = $1 ORDER BY c.position",
                                          Params{Int(game), Name(platform)}))
            result.push_back({ColumnText(row, 0), game, static_cast<int32_t>(ColumnInt(row, 1)),
                              ColumnText(row, 2), ColumnText(row, 3)});
    }
    return result;
}

bool SqlProjectStore::IsCreative(const std::string& fileLink) {
    auto lease = database_->Borrow();
    return !lease->Run("SELECT 1 FROM creatives WHERE file_link = $1", Params{Text(fileLink)}).empty();
}

// Checks the id inside the transaction, so a duplicate gives a readable error and leaves the
// existing project as it was. The caller passes a digest already computed. A platform listed twice
// is harmless, because EnsurePlatform ignores the second insert.
void SqlProjectStore::CreateProject(int32_t id, const std::string& name, const std::string& signatureDigest,
                                    const std::vector<Platforms>& platforms) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        if (!connection.Run("SELECT 1 FROM projects WHERE id = $1", Params{Int(id)}).empty())
            throw StoreError("project " + std::to_string(id) + " exists already");
        connection.Run("INSERT INTO projects (id, name, signature_digest) VALUES ($1, $2, $3)",
                       Params{Int(id), Text(name), Text(signatureDigest)});
        for (Platforms platform : platforms)
            EnsurePlatform(connection, id, platform);
    });
}

void SqlProjectStore::SetFlags(int32_t id, Platforms platform, const ProjectFlags& flags) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        RequireProject(connection, id);
        // An UPDATE that matches no row succeeds without a word, so the row must exist first or
        // the flags would be lost.
        EnsurePlatform(connection, id, platform);
        connection.Run("UPDATE project_platforms SET test_ads = $3, show_ads = $4, show_cross_promo = $5, "
                       "enable_log = $6, campaign_type = $7, campaign_override = $8 "
                       "WHERE project_id = $1 AND platform = $2",
                       Params{Int(id), Name(platform), Int(flags.TestAds), Int(flags.ShowAds),
                              Int(flags.ShowCrossPromo), Int(flags.EnableLog), Int(flags.CampaignType),
                              Int(flags.CampaignOverride)});
    });
}

// Replaces the whole list for one platform and leaves other platforms alone. An empty list clears
// the placements but still leaves the project present on the platform, as EnsurePlatform has run.
void SqlProjectStore::SetPlacements(int32_t id, Platforms platform,
                                    const std::vector<PlacementEntry>& placements) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        RequireProject(connection, id);
        EnsurePlatform(connection, id, platform);
        connection.Run("DELETE FROM placements WHERE project_id = $1 AND platform = $2",
                       Params{Int(id), Name(platform)});
        // Raised before each insert, so three placements get positions 1, 2 and 3.
        int64_t position = 0;
        for (const auto& placement : placements)
            connection.Run(
                "INSERT INTO placements (project_id, platform, position, placement, placement_type, "
                "use_flag) VALUES ($1, $2, $3, $4, $5, $6)",
                Params{Int(id), Name(platform), Int(++position),
                       Text(Tamberworks::ToString(placement.Placement)),
                       Text(Tamberworks::ToString(placement.Type)), Int(placement.Use)});
    });
}

// Replaces both lists for all platforms at once, so `rows` must hold everything that is to stay;
// passing one platform's rows removes the others'. Unlike SetFlags and SetPlacements it adds no
// project_platforms row, so mediation rows alone do not make FindProject report a platform.
void SqlProjectStore::SetMediation(int32_t id, const MediationRows& rows) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        RequireProject(connection, id);
        connection.Run("DELETE FROM banner_rows WHERE project_id = $1", Params{Int(id)});
        connection.Run("DELETE FROM key_rows WHERE project_id = $1", Params{Int(id)});
        int64_t position = 0;
        for (const auto& banner : rows.Banners)
            connection.Run(
                "INSERT INTO banner_rows (project_id, position, platform, banner_size, banner_position, "
                "ad_timer) VALUES ($1, $2, $3, $4, $5, $6)",
                Params{Int(id), Int(++position), Name(banner.Platform), Int(banner.BannerSize),
                       Int(banner.BannerPosition), SqlValue(banner.AdTimer)});
        // Keys live in their own table and are numbered from 1 again.
        position = 0;
        for (const auto& key : rows.Keys)
            connection.Run(
                "INSERT INTO key_rows (project_id, position, platform, network, ad_key) "
                "VALUES ($1, $2, $3, $4, $5)",
                Params{Int(id), Int(++position), Name(key.Platform), Text(key.Network), Text(key.AdKey)});
    });
}

// Adds a game or renames it, then replaces its store links with the given ones, so a platform left
// out of StoreLinks loses its link and PromotedFor stops offering the game there. A game that
// exists keeps its position.
void SqlProjectStore::SavePromoted(const PromotedGame& game) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        if (connection.Run("SELECT 1 FROM promoted_games WHERE id = $1", Params{Int(game.Id)}).empty()) {
            // MAX without GROUP BY gives one row even on an empty table, where COALESCE turns its
            // NULL into 0. The first game therefore gets position 1, and after positions 1, 2 and
            // 5 the next gets 6. The casts state the parameter types, as there is no column beside
            // them in the SELECT list to compare with.
            connection.Run("INSERT INTO promoted_games (id, name, position) "
                           "SELECT CAST($1 AS INTEGER), CAST($2 AS TEXT), COALESCE(MAX(position), 0) + 1 "
                           "FROM promoted_games",
                           Params{Int(game.Id), Text(game.Name)});
        } else {
            connection.Run("UPDATE promoted_games SET name = $2 WHERE id = $1",
                           Params{Int(game.Id), Text(game.Name)});
        }
        connection.Run("DELETE FROM store_links WHERE game_id = $1", Params{Int(game.Id)});
        for (const auto& [platform, link] : game.StoreLinks)
            connection.Run("INSERT INTO store_links (game_id, platform, link) VALUES ($1, $2, $3)",
                           Params{Int(game.Id), Name(platform), Text(link)});
    });
}

// Replaces all of the game's messages; an empty list removes them. The game must have been saved
// with SavePromoted first.
void SqlProjectStore::SetPromoTexts(int32_t game, const std::vector<std::string>& messages) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        if (connection.Run("SELECT 1 FROM promoted_games WHERE id = $1", Params{Int(game)}).empty())
            throw StoreError("there is no promoted game " + std::to_string(game));
        connection.Run("DELETE FROM promo_texts WHERE game_id = $1", Params{Int(game)});
        int64_t position = 0;
        for (const auto& message : messages)
            connection.Run("INSERT INTO promo_texts (game_id, position, message) VALUES ($1, $2, $3)",
                           Params{Int(game), Int(++position), Text(message)});
    });
}

// The file link identifies a creative. A new link is added at the end of its game's list; a known
// one only has its ad type changed, keeping the game and position it was inserted with.
void SqlProjectStore::SaveCreative(const CreativeEntry& creative) {
    InWriteTransaction(*database_, [&](SqlConnection& connection) {
        if (connection.Run("SELECT 1 FROM promoted_games WHERE id = $1", Params{Int(creative.Project)})
                .empty())
            throw StoreError("there is no promoted game " + std::to_string(creative.Project));
        // Stored as the enum's number, which Creatives casts back, so renumbering AdTypes would
        // change the meaning of existing rows.
        const auto type = Int(static_cast<int64_t>(creative.Type));
        if (connection.Run("SELECT 1 FROM creatives WHERE file_link = $1", Params{Text(creative.FileLink)})
                .empty()) {
            // Positions count within one game: a game holding 1 to 3 gets 4, while another game's
            // first creative gets 1. The aggregate still yields its one row when the game has no
            // creatives.
            connection.Run("INSERT INTO creatives (file_link, game_id, ad_type, position) "
                           "SELECT CAST($1 AS TEXT), CAST($2 AS INTEGER), CAST($3 AS INTEGER), "
                           "COALESCE(MAX(position), 0) + 1 "
                           "FROM creatives WHERE game_id = $2",
                           Params{Text(creative.FileLink), Int(creative.Project), type});
        } else {
            connection.Run("UPDATE creatives SET ad_type = $2 WHERE file_link = $1",
                           Params{Text(creative.FileLink), type});
        }
    });
}

// Projects come by id, each with the flags of its platforms; one without platform rows is listed
// with none.
std::vector<ProjectSummary> SqlProjectStore::ListProjects() {
    auto lease = database_->Borrow();
    std::vector<ProjectSummary> projects;
    for (const auto& row : lease->Run("SELECT id, name FROM projects ORDER BY id")) {
        ProjectSummary summary;
        summary.Id = static_cast<int32_t>(ColumnInt(row, 0));
        summary.Name = ColumnText(row, 1);
        // Run has already returned the complete outer result, so the same lease can serve this
        // query. Borrowing a second connection here could wait for ever in a pool limited to one.
        for (const auto& entry :
             lease->Run(std::string("SELECT platform, ") + kFlagColumns +
                            " FROM project_platforms WHERE project_id = $1 ORDER BY platform",
                        Params{Int(summary.Id)}))
            summary.OnPlatforms.emplace_back(NamedColumn<Platforms>(entry, 0), FlagsFrom(entry, 1));
        projects.push_back(std::move(summary));
    }
    return projects;
}

// Lists games without store links too, unlike PromotedFor, and in the same order of position and
// then id.
std::vector<PromotedGame> SqlProjectStore::ListPromoted() {
    auto lease = database_->Borrow();
    std::vector<PromotedGame> games;
    for (const auto& row : lease->Run("SELECT id, name FROM promoted_games ORDER BY position, id")) {
        PromotedGame game;
        game.Id = static_cast<int32_t>(ColumnInt(row, 0));
        game.Name = ColumnText(row, 1);
        for (const auto& link :
             lease->Run("SELECT platform, link FROM store_links WHERE game_id = $1 ORDER BY platform",
                        Params{Int(game.Id)}))
            game.StoreLinks.emplace_back(NamedColumn<Platforms>(link, 0), ColumnText(link, 1));
        games.push_back(std::move(game));
    }
    return games;
}

// An unknown game gives an empty list rather than an error.
std::vector<CreativeEntry> SqlProjectStore::Creatives(int32_t game) {
    auto lease = database_->Borrow();
    std::vector<CreativeEntry> creatives;
    for (const auto& row :
         lease->Run("SELECT ad_type, file_link FROM creatives WHERE game_id = $1 ORDER BY position",
                    Params{Int(game)}))
        creatives.push_back({game, static_cast<AdTypes>(ColumnInt(row, 0)), ColumnText(row, 1)});
    return creatives;
}

// Asks the database on each call instead of remembering the version found at opening.
int SqlProjectStore::SchemaVersion() {
    auto lease = database_->Borrow();
    return ReadSchemaVersion(*lease);
}

} // namespace project_server
