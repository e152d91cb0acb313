/*
 * Translates layer numbers to names and back through one constant table, so the two directions
 * cannot disagree.
 */
#include "engine/assets/LayerNames.h"

#include <array>

namespace engine {
namespace {

// An entry's index is its layer number, so the order has to follow the constants in the header:
// "Volume" stands at index 4, the value of VolumeLayer.
constexpr std::array<std::string_view, LayerCount> Names{
    "Default", "Ground",  "Player",  "Interactable", "Volume",  "RaysPassThrough", "Layer6",  "Layer7",
    "Layer8",  "Layer9",  "Layer10", "Layer11",      "Layer12", "Layer13",         "Layer14", "Layer15",
    "Layer16", "Layer17", "Layer18", "Layer19",      "Layer20", "Layer21",         "Layer22", "Layer23",
    "Layer24", "Layer25", "Layer26", "Layer27",      "Layer28", "Layer29",         "Layer30", "Layer31",
};

} // namespace

std::string_view LayerName(int layer) {
    if (layer < 0 || layer >= LayerCount) return {};
    return Names[static_cast<size_t>(layer)];
}

std::optional<int> LayerByName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string NamedLayersList() {
    std::string list;
    // Names 0 to 5 are spelled out; the tail below is fixed text and has to change if
    // RaysPassThroughLayer does.
    for (int i = 0; i <= RaysPassThroughLayer; ++i) {
        if (!list.empty()) list += ", ";
        list += Names[static_cast<size_t>(i)];
    }
    return list + ", Layer6 ... Layer31";
}

} // namespace engine
