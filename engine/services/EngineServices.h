#pragma once
// The services module of the world: what the running application offers the
// game (its identity and data folder, the preferences file) and the request to
// quit. The engine owns it and installs it on the world.

#include "engine/services/AppInfo.h"
#include "engine/services/Preferences.h"

namespace engine {

class EngineServices {
public:
    EngineServices(const AppInfo& app, Preferences& preferences) : app_(app), preferences_(preferences) {}
    EngineServices(const EngineServices&) = delete;
    EngineServices& operator=(const EngineServices&) = delete;

    const AppInfo& App() const { return app_; }
    Preferences& Prefs() { return preferences_; }

    // The session ends after the current frame (the window closes, a headless run stops).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    const AppInfo& app_;
    Preferences& preferences_;
    bool quitRequested_ = false;
};

} // namespace engine
