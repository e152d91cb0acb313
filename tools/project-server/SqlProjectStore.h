/*
 * Offers project settings, mediation rows and promoted games through one class that holds nothing
 * but its database. Construction migrates the schema; after that each read borrows a connection
 * and each write runs in a transaction of its own, so two calls in a row are not one atomic step.
 */
#pragma once
// The project store over any SqlDatabase: the same statements on SQLite and
// PostgreSQL. Opening it brings the schema to the latest version.

#include "tools/project-server/ProjectStore.h"

#include <memory>

namespace project_server {

class SqlProjectStore final : public ProjectStore {
public:
    // Takes ownership of the database, which must not be null because the migration uses it at
    // once.
    explicit SqlProjectStore(std::unique_ptr<SqlDatabase> database);

    // Results are copies, so they stay valid after the connection has gone back to the pool.
    std::optional<ProjectAccess> FindProject(int32_t id, Platforms platform) override;
    std::vector<PlacementEntry> Placements(int32_t id, Platforms platform) override;
    MediationRows Mediation(int32_t id) override;
    bool IsKnownSignature(const std::string& digest) override;
    std::vector<int32_t> PromotedFor(int32_t askingProject, Platforms platform) override;
    std::vector<PromoMessage> PromoTexts(const std::vector<int32_t>& games) override;
    std::vector<CreativeRow> CreativeRows(const std::vector<int32_t>& games, Platforms platform) override;
    bool IsCreative(const std::string& fileLink) override;

    // When one of these writes throws, its transaction is rolled back.
    void CreateProject(int32_t id, const std::string& name, const std::string& signatureDigest,
                       const std::vector<Platforms>& platforms) override;
    void SetFlags(int32_t id, Platforms platform, const ProjectFlags& flags) override;
    void SetPlacements(int32_t id, Platforms platform,
                       const std::vector<PlacementEntry>& placements) override;
    void SetMediation(int32_t id, const MediationRows& rows) override;
    void SavePromoted(const PromotedGame& game) override;
    void SetPromoTexts(int32_t game, const std::vector<std::string>& messages) override;
    void SaveCreative(const CreativeEntry& creative) override;

    std::vector<ProjectSummary> ListProjects() override;
    std::vector<PromotedGame> ListPromoted() override;
    std::vector<CreativeEntry> Creatives(int32_t game) override;

    int SchemaVersion() override;
    std::string Describe() const override { return database_->Describe(); }

private:
    // Set once by the constructor and not replaced; Describe and the other methods use it without
    // a null check.
    std::unique_ptr<SqlDatabase> database_;
};

} // namespace project_server
