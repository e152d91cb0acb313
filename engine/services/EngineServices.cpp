/*
 * Settles at construction which implementation answers for each service, so the accessors can
 * dereference their pointers without a check. A service the platform passed in is kept, and the
 * gaps are filled with local or recording ones, some of which are given a file in the data folder.
 * The HTTP client is built last and torn down first.
 */
#include "engine/services/EngineServices.h"

#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalSocial.h"
#include "engine/services/RecordedDialogs.h"
#include "engine/services/RecordedLinks.h"
#include "engine/services/RecordedReviews.h"
#include "engine/services/RecordedShares.h"
#include "engine/services/StoredReminders.h"

namespace engine {

// Both app and preferences are kept by reference, so they must outlive this object.
EngineServices::EngineServices(const AppInfo& app, Preferences& preferences, HttpSettings http,
                               PlatformServices platform)
    : app_(app), preferences_(preferences), platform_(std::move(platform)) {
    if (!platform_.Links) platform_.Links = std::make_shared<RecordedLinks>();
    if (!platform_.Dialogs) platform_.Dialogs = std::make_shared<RecordedDialogs>();
    if (!platform_.Sharing) platform_.Sharing = std::make_shared<RecordedShares>();
    if (!platform_.Review) platform_.Review = std::make_shared<RecordedReviews>();
    // Dialogs must be filled in by now, because the fallback reminders are given a reference to
    // them.
    if (!platform_.Notifications) {
        platform_.Notifications = std::make_shared<StoredReminders>(app.DataFolder / "reminders.json",
                                                                    *platform_.Dialogs, app.ProductName);
    }
    if (!platform_.Ads) platform_.Ads = std::make_shared<LocalAdNetwork>();
    if (!platform_.Analytics)
        platform_.Analytics = std::make_shared<LocalAnalytics>(app.DataFolder / "analytics.jsonl");
    if (!platform_.Social) platform_.Social = std::make_shared<LocalSocial>(app.DataFolder / "social.jsonl");
    // Transport may be null here, and the client then makes its own libcurl one.
    http_ = std::make_unique<HttpClient>(std::move(http), std::move(platform_.Transport));
}

EngineServices::~EngineServices() {
    // The reminders hold the dialogs; HTTP callbacks may reach any service.
    http_.reset();
    platform_.Notifications.reset();
    // Handlers subscribed to the ad network may reach the other services.
    platform_.Ads.reset();
}

} // namespace engine
