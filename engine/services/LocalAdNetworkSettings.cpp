/*
 * Turns a preset name or a JSON text into a settings record for the local ad network. Both routes
 * start from a default-constructed record and change it in place. Only the JSON route then runs
 * Problem, so an out-of-range value comes back as a failure with its reason; a preset is returned
 * without that check. One table feeds both the preset lookup and the list of names, so a new row
 * appears in both.
 */
#include "engine/services/LocalAdNetworkSettings.h"

#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Apply is a plain function pointer, so the lambdas in the table can't capture anything.
struct Preset {
    std::string_view Name;
    void (*Apply)(LocalAdNetworkSettings&);
};

// Each preset changes one thing from the defaults, so its name says it all.
const Preset kPresets[] = {
    {"fill", [](LocalAdNetworkSettings&) {}},
    {"no-fill", [](LocalAdNetworkSettings& s) { s.FillRate = 0.0f; }},
    {"flaky", [](LocalAdNetworkSettings& s) { s.FillRate = 0.5f; }},
    {"slow", [](LocalAdNetworkSettings& s) { s.LoadDelay = 10.0f; }},
    {"reward-before-close", [](LocalAdNetworkSettings& s) { s.Order = RewardOrder::RewardBeforeClose; }},
    {"close-before-reward", [](LocalAdNetworkSettings& s) { s.Order = RewardOrder::CloseBeforeReward; }},
    {"reward-missing",
     [](LocalAdNetworkSettings& s) { s.MissingEvents = {AdEventKind::RewardedVideoRewarded}; }},
    {"reward-twice", [](LocalAdNetworkSettings& s) { s.DoubleReward = true; }},
    {"close-missing", [](LocalAdNetworkSettings& s) { s.MissingEvents = {AdEventKind::InterstitialClosed}; }},
};

} // namespace

bool LocalAdNetworkSettings::Sends(AdEventKind kind) const {
    return std::find(MissingEvents.begin(), MissingEvents.end(), kind) == MissingEvents.end();
}

std::optional<std::string> LocalAdNetworkSettings::Problem() const {
    // The isfinite test is there for infinity, which would pass the comparison with 0.
    const auto seconds = [](float s) { return std::isfinite(s) && s >= 0.0f; };
    if (!seconds(LoadDelay)) return fmt::format("LoadDelay must be 0 or more seconds, got {}", LoadDelay);
    if (!seconds(RetryDelay)) return fmt::format("RetryDelay must be 0 or more seconds, got {}", RetryDelay);
    if (!seconds(VideoSeconds))
        return fmt::format("VideoSeconds must be 0 or more seconds, got {}", VideoSeconds);
    // Written as a negated range so that NaN is refused: both comparisons are false for it,
    // whereas "below 0 or above 1" would let it through.
    if (!(FillRate >= 0.0f && FillRate <= 1.0f))
        return fmt::format("FillRate must lie between 0 and 1, got {}", FillRate);
    return std::nullopt;
}

std::optional<LocalAdNetworkSettings> LocalAdNetworkPreset(std::string_view name) {
    for (const Preset& preset : kPresets) {
        if (preset.Name != name) continue;
        LocalAdNetworkSettings settings;
        preset.Apply(settings);
        return settings;
    }
    return std::nullopt;
}

// The views point at string literals in the table, so they stay valid after the vector is gone.
std::vector<std::string_view> LocalAdNetworkPresetNames() {
    std::vector<std::string_view> names;
    for (const Preset& preset : kPresets)
        names.push_back(preset.Name);
    return names;
}

Result<LocalAdNetworkSettings> ReadLocalAdNetworkSettings(std::string_view text) {
    LocalAdNetworkSettings settings;
    if (const Status read = ReadRecord(text, settings); !read) return Failure(read.Reason());
    if (auto problem = settings.Problem()) return Failure(std::move(*problem));
    return settings;
}

} // namespace engine
