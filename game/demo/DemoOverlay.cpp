/*
 * Turns clicks and key presses into changes of the graphics quality, the sky and the wind view,
 * and fills a bar by the player's distance from the start. The handlers are registered by name,
 * and OnFrame also calls three of them directly when their keys are pressed, so both routes run
 * the same code. They report through Say, which writes to one shared label, so the latest message
 * replaces the one before.
 */
#include "game/demo/DemoOverlay.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "survival/EnvironmentManager.h"

#include <fmt/format.h>

#include <cmath>

namespace game {

void DemoOverlay::Methods(engine::MethodTable& m) {
    m.Add("ButtonClicked", &DemoOverlay::ButtonClicked);
    m.Add("CycleQuality", &DemoOverlay::CycleQuality);
    m.Add("ToggleDusk", &DemoOverlay::ToggleDusk);
    m.Add("ToggleWindView", &DemoOverlay::ToggleWindView);
}

// The label is optional: without one the text is dropped, but the caller's action still takes
// effect.
void DemoOverlay::Say(const std::string& text) {
    if (auto* label = Label.Get()) label->Value = text;
}

void DemoOverlay::ButtonClicked() {
    ++Clicks;
    Say(fmt::format("Clicked {} {}", Clicks, Clicks == 1 ? "time" : "times"));
    if (auto* sound = ClickSound.Get()) sound->PlayOverlapping(sound->Clip);
    engine::Log::Info(fmt::format("Demo button clicked ({})", Clicks));
}

void DemoOverlay::CycleQuality() {
    auto& graphics = GetWorld().GetGraphics();
    const int levels = static_cast<int>(engine::Graphics::QualityNames().size());
    // The remainder wraps the last level to the first: with three levels, 2 becomes (2 + 1) % 3 =
    // 0.
    graphics.SetQuality((graphics.Quality() + 1) % levels);
    Say("Quality: " + graphics.QualityName());
}

void DemoOverlay::ToggleDusk() {
    auto* environment = GetWorld().FindFirst<engine::Environment>();
    if (!environment) return;
    // Flipped only once an environment is found, so a press without one leaves the state alone.
    // Switching back sets the fixed day colours below, not whatever colours the scene began with.
    dusk_ = !dusk_;
    // The same gradient sky in evening colours, with fog to match.
    environment->SkyTopColor =
        dusk_ ? glm::vec4(0.16f, 0.12f, 0.35f, 1.0f) : glm::vec4(0.2f, 0.45f, 0.85f, 1.0f);
    environment->SkyHorizonColor =
        dusk_ ? glm::vec4(0.95f, 0.5f, 0.3f, 1.0f) : glm::vec4(0.72f, 0.8f, 0.88f, 1.0f);
    environment->FogColor = environment->SkyHorizonColor;
    Say(dusk_ ? "Sky: dusk" : "Sky: day");
}

void DemoOverlay::ToggleWindView() {
    auto* wind = GetWorld().FindFirst<Tamberworks::Survival::EnvironmentManager>();
    if (!wind) return;
    // The manager's own flag is the state, so there is no copy here to fall out of step.
    wind->showWind = !wind->showWind;
    Say(wind->showWind ? "Wind view: on" : "Wind view: off");
}

void DemoOverlay::OnFrame(double /*dt*/) {
    const engine::Input& input = GetWorld().GetInput();
    if (input.WasPressed(engine::Key::Q)) CycleQuality();
    if (input.WasPressed(engine::Key::E)) ToggleDusk();
    if (input.WasPressed(engine::Key::V)) ToggleWindView();
    // Escape is also what a phone's back button sends.
    if (input.WasPressed(engine::Key::Escape)) {
        engine::Log::Info("Demo: Escape pressed, quitting");
        GetWorld().GetServices().RequestQuit();
    }
    auto* player = Player.Get();
    auto* bar = Bar.Get();
    // Keys are handled above this return, so they work even without a player or a bar.
    if (!player || !bar) return;
    const glm::vec3 at = player->GetTransform().Position();
    // The start is taken on the first frame that has both player and bar, not at creation.
    if (!started_) {
        started_ = true;
        startX_ = at.x;
        startZ_ = at.z;
    }
    // Height is ignored. With a BarRange of 40, 20 metres fills 0.75 + 0.25 * 0.5 = 0.875, and
    // beyond 40 the bar stays full.
    const float distance = std::hypot(at.x - startX_, at.z - startZ_);
    // An untouched bar stays three quarters full, so the first frame looks like a vitals bar.
    bar->SetFillAmount(0.75f + 0.25f * std::min(distance / BarRange, 1.0f));
}

} // namespace game
