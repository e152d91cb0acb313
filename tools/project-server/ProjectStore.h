#pragma once
// Everything the server and the admin commands ask of storage, behind one
// interface so SQLite and PostgreSQL serve alike. Operations throw StoreError
// when the database fails or refuses; a missing row is an empty answer, not
// an error.

#include "tools/project-server/SqlDatabase.h"
#include "tools/project-server/StoreRecords.h"

#include <optional>
#include <string>
#include <vector>

namespace project_server {

class ProjectStore {
public:
    virtual ~ProjectStore() = default;

    // Requests.
    virtual std::optional<ProjectAccess> FindProject(int32_t id, Platforms platform) = 0;
    virtual std::vector<PlacementEntry> Placements(int32_t id, Platforms platform) = 0;
    virtual MediationRows Mediation(int32_t id) = 0;
    // Some project is signed with this digest.
    virtual bool IsKnownSignature(const std::string& digest) = 0;
    // The games promoted to `askingProject` on `platform`, in promotion order
    // (every promoted game with a store link there, except the project itself).
    virtual std::vector<int32_t> PromotedFor(int32_t askingProject, Platforms platform) = 0;
    virtual std::vector<PromoMessage> PromoTexts(const std::vector<int32_t>& games) = 0;
    virtual std::vector<CreativeRow> CreativeRows(const std::vector<int32_t>& games, Platforms platform) = 0;
    virtual bool IsCreative(const std::string& fileLink) = 0;

    // Administration. Creating a project whose id exists is an error; the
    // setters create a missing platform entry of an existing project.
    virtual void CreateProject(int32_t id, const std::string& name, const std::string& signatureDigest,
                               const std::vector<Platforms>& platforms) = 0;
    virtual void SetFlags(int32_t id, Platforms platform, const ProjectFlags& flags) = 0;
    virtual void SetPlacements(int32_t id, Platforms platform,
                               const std::vector<PlacementEntry>& placements) = 0;
    virtual void SetMediation(int32_t id, const MediationRows& rows) = 0;
    // Adds the game, or renames it and replaces its store links.
    virtual void SavePromoted(const PromotedGame& game) = 0;
    // Replaces the game's promo texts (kept in the given order).
    virtual void SetPromoTexts(int32_t game, const std::vector<std::string>& messages) = 0;
    // Adds the row, or re-types an existing link.
    virtual void SaveCreative(const CreativeEntry& creative) = 0;

    // Listing.
    virtual std::vector<ProjectSummary> ListProjects() = 0;
    virtual std::vector<PromotedGame> ListPromoted() = 0;
    virtual std::vector<CreativeEntry> Creatives(int32_t game) = 0;

    virtual int SchemaVersion() = 0;
    virtual std::string Describe() const = 0;
};

} // namespace project_server
