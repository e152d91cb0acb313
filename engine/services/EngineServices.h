#pragma once
// The services module of the world: what the running application offers the
// game (its identity and data folder, the preferences file, HTTP, links,
// alert dialogs, the share sheet, the review prompt, reminders, the ad
// network, analytics and the social service) and the request to quit. The engine owns it and installs it on
// the world; game and engine code reach it as world.GetServices().

#include "engine/services/AdNetwork.h"
#include "engine/services/AlertDialogs.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AppInfo.h"
#include "engine/services/HttpClient.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/Preferences.h"
#include "engine/services/Reminders.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/services/ShareSheet.h"
#include "engine/services/SocialService.h"

#include <memory>

namespace engine {

class EngineServices {
public:
    // Empty members of `platform` get the local implementations.
    EngineServices(const AppInfo& app, Preferences& preferences, HttpSettings http = {},
                   PlatformServices platform = {});
    ~EngineServices();
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    const AppInfo& App() const { return app_; }
    Preferences& Prefs() { return preferences_; }
    HttpClient& Http() { return *http_; }
    LinkOpener& Links() { return *platform_.Links; }
    AlertDialogs& Dialogs() { return *platform_.Dialogs; }
    ShareSheet& Sharing() { return *platform_.Sharing; }
    ReviewPrompt& Review() { return *platform_.Review; }
    Reminders& Notifications() { return *platform_.Notifications; }
    AdNetwork& Ads() { return *platform_.Ads; }
    AnalyticsService& Analytics() { return *platform_.Analytics; }
    SocialService& Social() { return *platform_.Social; }

    // The session ends after the current frame (the window closes, a headless run stops).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    const AppInfo& app_;
    Preferences& preferences_;
    PlatformServices platform_;
    std::unique_ptr<HttpClient> http_;
    bool quitRequested_ = false;
};

} // namespace engine
