// Fuzz target for the reader of the ad placements list the project server
// sends ({"Data": [{"Placement", "PlacementType", "Use"}]}). Any bytes must
// either read into placements that keep the reader's promises (every name
// and type one of the enumerations', one placement per entry of the list,
// the same text read twice giving the same list) or be refused whole with a
// reason of the reader's own words. It needs the kit_server library (and so
// the kit settings and the engine's JSON reading) and nothing else.

#include "kit/ProjectServer.h"

#include "engine/assets/JsonText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Tamberworks::Shared::PlacementNames;
using Tamberworks::Shared::PlacementTypes;

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    const auto placements = Tamberworks::Playframe::ProjectServer::ReadPlacements(reply);
    if (!placements) {
        Require(!placements.Reason().empty());
        Require(placements.Reason().size() < 100); // the reader's words and an entry's index, never the reply
        return 0;
    }
    for (const auto& placement : *placements) {
        Require(placement.PlacementName >= PlacementNames::MainMenu &&
                placement.PlacementName <= PlacementNames::LevelFailed);
        Require(placement.PlacementType >= PlacementTypes::Network &&
                placement.PlacementType <= PlacementTypes::Both);
    }
    // All or nothing: an accepted reply has one placement per entry of its list.
    const auto json = engine::ParseJson(reply);
    Require(json && json->is_object() && json->contains("Data") &&
            (*json)["Data"].size() == placements->size());
    const auto again = Tamberworks::Playframe::ProjectServer::ReadPlacements(reply);
    Require(again && *again == *placements);
    return 0;
}
