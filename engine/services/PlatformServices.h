#pragma once
// The implementations of the engine's platform services, chosen when the
// engine starts. Whatever is left empty gets the local one: libcurl for HTTP,
// the reminder file in the data folder for notifications, and the recorded
// link opener, dialogs, share sheet and review prompt, which keep what they
// are asked for; the local ad network (test ads), and analytics and social
// services that append their events to files in the data folder. Tests put
// fakes here; the window build puts the system's.

#include <memory>

namespace engine {

class AdNetwork;
class AlertDialogs;
class AnalyticsService;
class HttpTransport;
class LinkOpener;
class Reminders;
class ReviewPrompt;
class ShareSheet;
class SocialService;

struct PlatformServices {
    std::shared_ptr<HttpTransport> Transport;
    std::shared_ptr<LinkOpener> Links;
    std::shared_ptr<AlertDialogs> Dialogs;
    std::shared_ptr<ShareSheet> Sharing;
    std::shared_ptr<ReviewPrompt> Review;
    std::shared_ptr<Reminders> Notifications;
    std::shared_ptr<AdNetwork> Ads;
    std::shared_ptr<AnalyticsService> Analytics;
    std::shared_ptr<SocialService> Social;
};

} // namespace engine
