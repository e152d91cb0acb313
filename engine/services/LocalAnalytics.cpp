/*
 * Turns progression and ad calls into one AnalyticsEvent each and passes them to Take, which keeps
 * the event in memory and appends it to the file. Start has to come first: Take drops earlier
 * events with a warning.
 */
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine {

// Ad events list type, source and placement after the status; other kinds list their names, so
// Start with GamePlay and 2 gives "Start GamePlay 2".
std::string AnalyticsEvent::Describe() const {
    std::string text = Status;
    if (Kind == "ad") {
        text += fmt::format(" {} {} {}", AdType, AdSource, Placement);
    } else {
        for (const std::string& name : Names)
            text += " " + name;
    }
    return text;
}

std::vector<std::string> LocalAnalytics::Described() const {
    std::vector<std::string> described;
    for (const AnalyticsEvent& event : events_)
        described.push_back(event.Describe());
    return described;
}

void LocalAnalytics::SetPlatformKeys(size_t entry, AnalyticsKeys keys) {
    // Entries may arrive in any order: setting entry 2 first grows the list to three, leaving 0
    // and 1 default-made.
    if (keys_.size() <= entry) keys_.resize(entry + 1);
    keys_[entry] = std::move(keys);
}

void LocalAnalytics::Start() {
    if (started_) return;
    started_ = true;
    Log::Info(fmt::format("Local analytics: started, events go to '{}'", file_.File().filename().string()));
}

bool LocalAnalytics::Take(const AnalyticsEvent& event) {
    if (!started_) {
        Log::Warning(fmt::format("Local analytics: event '{}' dropped: the service has not started",
                                 event.Describe()));
        return false;
    }
    events_.push_back(event);
    nlohmann::ordered_json line = {{"event", event.Kind}};
    if (event.Kind == "ad") {
        line["action"] = event.Status;
        line["type"] = event.AdType;
        line["source"] = event.AdSource;
        line["placement"] = event.Placement;
    } else {
        line["status"] = event.Status;
        line["names"] = event.Names;
    }
    // The result is ignored because events_ already holds the event, so a failed write still
    // counts as taken.
    file_.Append(line);
    return true;
}

void LocalAnalytics::Progression(ProgressionStatus status, const std::vector<std::string>& names) {
    Take({"progression", EnumName(status), names, {}, {}, {}});
}

void LocalAnalytics::AdEvent(AdAction action, AnalyticsAdType type, std::string_view adSource,
                             std::string_view placement) {
    Take({"ad", EnumName(action), {}, EnumName(type), std::string(adSource), std::string(placement)});
}

} // namespace engine
