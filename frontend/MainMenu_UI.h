/*
 * Groups references to main menu objects in one plain struct and exposes them to a visitor through
 * Fields; it holds no logic of its own.
 */
#pragma once
// The main menu's objects that its settings show or hide.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Tamberworks::Playframe {

struct MainMenu_UI {
    engine::Ref<engine::SceneObject> SurvivalButton;
    engine::Ref<engine::SceneObject> ExitScreen;
    engine::Ref<engine::SceneObject> RateUs;
    engine::Ref<engine::SceneObject> MoreGames;
    engine::Ref<engine::SceneObject> Reset;
    engine::Ref<engine::SceneObject> GameStore;
    engine::Ref<engine::SceneObject> Facebook;
    engine::Ref<engine::SceneObject> Youtube;
    engine::Ref<engine::SceneObject> Instagram;

    // The visitor receives each reference under a string key, so renaming a member leaves its key
    // unchanged unless the string is edited too.
    template <class V> void Fields(V& v) {
        v("SurvivalButton", SurvivalButton);
        v("ExitScreen", ExitScreen);
        v("RateUs", RateUs);
        v("MoreGames", MoreGames);
        v("Reset", Reset);
        v("GameStore", GameStore);
        v("Facebook", Facebook);
        v("Youtube", Youtube);
        v("Instagram", Instagram);
    }
};

} // namespace Tamberworks::Playframe
