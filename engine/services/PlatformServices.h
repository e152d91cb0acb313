#pragma once
// The implementations of the engine's platform services, chosen when the
// engine starts. Whatever is left empty gets the local one: libcurl for HTTP,
// the reminder file in the data folder for notifications, and the recorded
// link opener, dialogs, share sheet and review prompt, which keep what they
// are asked for. Tests put fakes here; the window build puts the system's.

#include <memory>

namespace engine {

class AlertDialogs;
class HttpTransport;
class LinkOpener;
class Reminders;
class ReviewPrompt;
class ShareSheet;

struct PlatformServices {
    std::shared_ptr<HttpTransport> Transport;
    std::shared_ptr<LinkOpener> Links;
    std::shared_ptr<AlertDialogs> Dialogs;
    std::shared_ptr<ShareSheet> Sharing;
    std::shared_ptr<ReviewPrompt> Review;
    std::shared_ptr<Reminders> Notifications;
};

} // namespace engine
