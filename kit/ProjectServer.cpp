/*
 * Builds the form fields for three kinds of server request and judges the text that comes back.
 * Each function works from its arguments alone, so nothing is sent from here and no state passes
 * between calls. The refusal checks only look for words in a reply. ReadPlacements parses the
 * reply and hands each list element to ReadEntry, which returns either a settings entry or the
 * reason there is none. A refusal in plain text would fail there merely as not being JSON, so it
 * is IsPlacementsRefusal that recognises it for what it is.
 */
#include "kit/ProjectServer.h"

#include "kit/SharedUtils.h"

#include "engine/assets/JsonText.h"

namespace Tamberworks::Playframe {
namespace {

using Shared::PlacementNames;
using Shared::PlacementTypes;

// The value is copied, so the form does not depend on the text behind the view staying alive.
engine::FormField Field(const char* name, std::string_view value) {
    return {name, std::string(value)};
}

// One wire entry into the settings' form, or the reason it is not one.
std::optional<AdPlacements> ReadEntry(const engine::Json& entry, const std::string& where, std::string& why) {
    if (!entry.is_object()) {
        why = where + " is not an object";
        return std::nullopt;
    }
    // Member names must match exactly, letter case included; other members of the entry are
    // ignored.
    const auto placement = entry.find("Placement");
    const auto type = entry.find("PlacementType");
    const auto use = entry.find("Use");
    if (placement == entry.end() || !placement->is_string()) {
        why = where + ".Placement is missing or not text";
        return std::nullopt;
    }
    if (type == entry.end() || !type->is_string()) {
        why = where + ".PlacementType is missing or not text";
        return std::nullopt;
    }
    // A missing switch is off, as the wire record's default is.
    bool on = false;
    if (use != entry.end()) {
        if (!use->is_number_integer()) {
            why = where + ".Use is not a whole number";
            return std::nullopt;
        }
        // Any nonzero number means on, so 1 and -1 both do. The full 64 bits are compared because
        // narrowing 4294967296 to 32 bits would leave 0 and switch the entry off.
        on = use->is_number_unsigned() ? use->get<uint64_t>() != 0 : use->get<int64_t>() != 0;
    }
    const auto name = TryParse<PlacementNames>(placement->get<std::string>());
    if (!name) {
        why = where + ".Placement is not a placement name";
        return std::nullopt;
    }
    const auto kind = TryParse<PlacementTypes>(type->get<std::string>());
    if (!kind) {
        why = where + ".PlacementType is not a placement type";
        return std::nullopt;
    }
    return AdPlacements(on, *name, *kind);
}

} // namespace

std::vector<engine::FormField> ProjectServer::ProjectForm(int32_t projectId, std::string_view signature,
                                                          std::string_view version,
                                                          Shared::Platforms platform) {
    return {Field("ProjectId", std::to_string(projectId)), Field("Signature", signature),
            Field("Version", version), Field("Platform", ToString(platform))};
}

std::vector<engine::FormField> ProjectServer::PlacementsForm(int32_t projectId, std::string_view signature,
                                                             Shared::Platforms platform) {
    return {Field("ProjectId", std::to_string(projectId)), Field("Signature", signature),
            Field("Platform", ToString(platform))};
}

std::vector<engine::FormField> ProjectServer::MediationForm(std::string_view signature, int32_t projectId,
                                                            Shared::Platforms platform) {
    return {Field("Signature", signature), Field("ProjectId", std::to_string(projectId)),
            Field("Platform", ToString(platform))};
}

bool ProjectServer::IsProjectRefusal(std::string_view reply) {
    return Shared::SharedUtils::HasError_PFK(reply, false);
}

bool ProjectServer::IsPlacementsRefusal(std::string_view reply) {
    // With "failed" left out, a bare "Failed" passes this check, and ReadPlacements then turns it
    // down as not JSON.
    return Shared::SharedUtils::HasError_PFK(reply, true);
}

bool ProjectServer::IsMediationRefusal(std::string_view reply) {
    return reply.find("Failed") != std::string_view::npos || reply.find("Invalid") != std::string_view::npos;
}

bool ProjectServer::HasNoMediationData(std::string_view reply) {
    // "No Data" holds neither word that IsMediationRefusal looks for, so a caller has to ask both
    // questions.
    return reply.find("No Data") != std::string_view::npos;
}

engine::Result<std::vector<AdPlacements>> ProjectServer::ReadPlacements(std::string_view reply) {
    const auto json = engine::ParseJson(reply);
    if (!json) return engine::Failure("it is not JSON");
    // The end() branch only gives `data` a value when the reply is not an object; the next test
    // rules that case out before `data` is used.
    const auto data = json->is_object() ? json->find("Data") : json->end();
    if (!json->is_object() || data == json->end() || !data->is_array())
        return engine::Failure("it is not an object whose \"Data\" member is a list");
    std::vector<AdPlacements> placements;
    std::string why;
    placements.reserve(data->size());
    for (size_t i = 0; i < data->size(); ++i) {
        // A second element without a placement yields "Data.1.Placement is missing or not text",
        // and the entries gathered so far are dropped. An empty list is a success with no entries.
        auto entry = ReadEntry((*data)[i], "Data." + std::to_string(i), why);
        if (!entry) return engine::Failure(std::move(why));
        placements.push_back(*entry);
    }
    return placements;
}

} // namespace Tamberworks::Playframe
