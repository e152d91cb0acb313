#pragma once
// A short line naming what the player just did ("Wood +1", "Fish cooked"):
// the panel shows for ShowSeconds of game time, then hides. A newer line
// replaces the one showing and starts the time again. It sits on the HUD;
// gameplay finds it by type, so a scene without one simply shows nothing.

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace engine {
class World;
}

namespace Tamberworks::Survival {

class ActionToast : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ActionToast";

    engine::Ref<engine::SceneObject> Panel;
    engine::Ref<engine::TextLabel> Text;
    float ShowSeconds = 2.0f;
    // The line last shown, kept after the panel hides (for checks and logs).
    std::string LastLine;

    template <class V> void Fields(V& v) {
        v("Panel", Panel);
        v("Text", Text);
        v("ShowSeconds", ShowSeconds);
        v("LastLine", LastLine);
    }

    void Show(std::string line);
    // Shows the line on the scene's toast, if it has one.
    static void Say(engine::World& world, std::string line);

    void OnStart() override;
    void OnFrame(double dt) override;

private:
    double left_ = 0.0;
};

} // namespace Tamberworks::Survival
