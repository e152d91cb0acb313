#pragma once
// The analytics service of a machine without one: every event is appended as
// a JSON line to a file in the data folder ("analytics.jsonl") and kept in
// memory for tests to read. The platform keys are kept in memory only; the
// file holds the events and nothing else.

#include "engine/services/AnalyticsService.h"
#include "engine/services/JsonLinesFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct AnalyticsEvent {
    std::string Kind;   // "progression" or "ad"
    std::string Status; // progression: Start, Complete, Fail; ad: Show, Clicked
    std::vector<std::string> Names;
    std::string AdType, AdSource, Placement;

    // "Start GamePlay 2", "Show OfferWall tamberadnativevideo A": for tests and logs.
    std::string Describe() const;
};

class LocalAnalytics final : public AnalyticsService {
public:
    explicit LocalAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    // The descriptions of every event, in order.
    std::vector<std::string> Described() const;
    const std::vector<AnalyticsKeys>& PlatformKeys() const { return keys_; }
    const std::filesystem::path& File() const { return file_.File(); }

    void SetPlatformKeys(size_t entry, AnalyticsKeys keys) override;
    void Start() override;
    bool IsStarted() const override { return started_; }
    void Progression(ProgressionStatus status, const std::vector<std::string>& names) override;
    void AdEvent(AdAction action, AnalyticsAdType type, std::string_view adSource,
                 std::string_view placement) override;

private:
    bool Take(const AnalyticsEvent& event);

    JsonLinesFile file_;
    std::vector<AnalyticsEvent> events_;
    std::vector<AnalyticsKeys> keys_;
    bool started_ = false;
};

} // namespace engine
