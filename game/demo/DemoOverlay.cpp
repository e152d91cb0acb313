#include "game/demo/DemoOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

void DemoOverlay::Methods(engine::MethodTable& m) {
    m.Add("ButtonClicked", &DemoOverlay::ButtonClicked);
}

void DemoOverlay::ButtonClicked() {
    ++Clicks;
    if (auto* label = Label.Get()) label->Value = fmt::format("Clicked {} {}", Clicks, Clicks == 1 ? "time" : "times");
    if (auto* sound = ClickSound.Get()) sound->PlayOneShot(sound->Clip);
    engine::Log::Info(fmt::format("Demo button clicked ({})", Clicks));
}

void DemoOverlay::Update() {
    auto* player = Player.Get();
    auto* bar = Bar.Get();
    if (!player || !bar) return;
    const glm::vec3 at = player->GetTransform().Position();
    if (!started_) {
        started_ = true;
        startX_ = at.x;
        startZ_ = at.z;
    }
    const float distance = std::hypot(at.x - startX_, at.z - startZ_);
    // An untouched bar stays three quarters full, so the first frame looks like a vitals bar.
    bar->SetFillAmount(0.75f + 0.25f * std::min(distance / BarRange, 1.0f));
}

} // namespace game
