/*
 * Keeps the spawn points in two lists: placing an object moves its point from Positions to
 * UsedPositions, and ObjectPicked moves it back. The object's Interactable carries the point in
 * between, so a pick can free it only if Occupy has set PositionTf. Bulk and random spawning both
 * end in Occupy. Sky changes go through SetSky and the plain fades through Fade, while
 * FollowPlayedCharacter looks up the player at the start and again before a boost is paid.
 */
#include "survival/TheGameManager.h"

#include "survival/Interactable.h"
#include "survival/ThePlayer.h"

#include "session/GameManager.h"
#include "session/PFK_GameController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/tween/TweenSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Survival {
namespace {

constexpr double CinematicDarken = 0.3;
constexpr double CinematicClear = 2.0;
constexpr double FadeSeconds = 1.0;
// No rotation (glm takes w first): spawned objects use a point's position but not the way it is
// turned.
const glm::quat Upright{1.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void TheGameManager::Methods(engine::MethodTable& m) {
    m.Add("SpawnAllCollectables", &TheGameManager::SpawnAllCollectables);
    m.Add("RandomCollectablesSpawning", &TheGameManager::RandomCollectablesSpawning);
    m.Add("RandomConsumablesSpawning", &TheGameManager::RandomConsumablesSpawning);
    m.Add("PlaceFish", &TheGameManager::PlaceFish);
    m.Add("TurnOnCinematic", &TheGameManager::TurnOnCinematic);
    m.Add("FadeIn", &TheGameManager::FadeIn);
    m.Add("FadeOut", &TheGameManager::FadeOut);
    m.Add("EnergyBoostAd", &TheGameManager::EnergyBoostAd);
}

// ---- While live: the session's hunger boost reaches the player ------------------

void TheGameManager::OnActivated() {
    // Removing first keeps a repeated activation from subscribing twice, which would pay one boost
    // two times.
    Playframe::GameManager::OnEnergyBoostEarned.Unsubscribe(this, &TheGameManager::EnergyBoostAd);
    Playframe::GameManager::OnEnergyBoostEarned.Subscribe(this, &TheGameManager::EnergyBoostAd);
}

void TheGameManager::OnDeactivated() {
    // The event belongs to the class GameManager and not to this scene, so the subscription has to
    // be ended here.
    Playframe::GameManager::OnEnergyBoostEarned.Unsubscribe(this, &TheGameManager::EnergyBoostAd);
}

// ---- When the scene starts ----------------------------------------------------

void TheGameManager::OnStart() {
    FollowPlayedCharacter();
    const int32_t level = Playframe::GameManager::Instance().CurrentLevel;
    if (level == 3) SetSky(RainySkybox);
    if (level == 4) {
        SpawnAllCollectables();
        auto* environment = GetWorld().FindFirst<engine::Environment>();
        // Only the rainy look is replaced; a level 4 scene that shows another sky keeps it.
        if (environment && RainySkybox.IsShownBy(*environment)) SetSky(ClearSkybox);
    }
}

void TheGameManager::SetSky(const SkyLook& sky) {
    auto* environment = GetWorld().FindFirst<engine::Environment>();
    // A scene without render settings gets them here, so the sky still changes.
    if (!environment) environment = &Owner().Add<engine::Environment>();
    sky.ApplyTo(*environment);
}

// ---- Spawning -------------------------------------------------------------------

void TheGameManager::SpawnAllCollectables() {
    // With one point, "all but the last" is none; with no points, the end() - 1 below would be
    // invalid.
    if (Positions.size() < 2) return;
    if (Collectables.empty()) {
        engine::Log::Error(fmt::format(
            "TheGameManager on '{}': Collectables is empty; no collectables are spawned", Owner().Path()));
        return;
    }
    // Every free point but the last, taken before any is occupied.
    const std::vector<engine::Ref<engine::SceneObject>> points(Positions.begin(), Positions.end() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        engine::SceneObject* point = points[i].Get();
        // The templates repeat in order: five points and two templates fill points 0 to 3 with
        // templates 0, 1, 0, 1 and leave the fifth point free.
        const size_t which = i % Collectables.size();
        const engine::Template* source = Collectables[which].get();
        // A gap in either list costs just this one spawn: it is logged, the point stays in
        // Positions and the loop goes on.
        if (!point || !source) {
            MissingEntry(point ? "Collectables" : "Positions", point ? which : i);
            continue;
        }
        engine::SceneObject* copy = GetWorld().Spawn(*source, point->GetTransform().Position(), Upright);
        if (!copy) continue;
        // Looked up again because Occupy shortens Positions: once the first point is taken, the
        // second one sits at index 0, not 1.
        auto free = std::find(Positions.begin(), Positions.end(), point);
        if (free != Positions.end()) Occupy(static_cast<size_t>(free - Positions.begin()), *copy);
    }
}

void TheGameManager::RandomCollectablesSpawning() {
    SpawnRandomly(Collectables, "Collectables");
}

void TheGameManager::RandomConsumablesSpawning() {
    SpawnRandomly(Consumables, "Consumables");
}

void TheGameManager::SpawnRandomly(const std::vector<std::shared_ptr<const engine::Template>>& templates,
                                   const char* listName) {
    if (templates.empty()) {
        engine::Log::Error(
            fmt::format("TheGameManager on '{}': {} is empty; nothing is spawned", Owner().Path(), listName));
        return;
    }
    if (Positions.empty()) {
        engine::Log::Warning(fmt::format(
            "TheGameManager on '{}': no free spawn point in Positions; nothing is spawned from {}",
            Owner().Path(), listName));
        return;
    }
    engine::Random& random = GetWorld().GetRandom();
    // The upper bound is not drawn, so four points give index 0, 1 or 2, and a single point gives
    // 0. ObjectPicked adds freed points at the end, so the point freed last is skipped while
    // others are free. The point is drawn before the template; swapping the draws would change
    // what a seeded run places.
    const auto a = static_cast<size_t>(random.Between(0, static_cast<int>(Positions.size()) - 1));
    const auto b = static_cast<size_t>(random.Between(0, static_cast<int>(templates.size()) - 1));
    engine::SceneObject* point = Positions[a].Get();
    const engine::Template* source = templates[b].get();
    if (!point || !source) {
        // The point is checked first, so when both entries are empty the message names Positions.
        MissingEntry(point ? listName : "Positions", point ? b : a);
        return;
    }
    engine::SceneObject* copy = GetWorld().Spawn(*source, point->GetTransform().Position(), Upright);
    if (!copy) return;
    // Said once per spawn: where a seeded run put what is what QA compares.
    engine::Log::Info(fmt::format("TheGameManager on '{}': spawned '{}' on spawn point '{}'", Owner().Path(),
                                  copy->Name(), point->Path()));
    Occupy(a, *copy);
}

void TheGameManager::MissingEntry(const char* listName, size_t index) const {
    engine::Log::Error(fmt::format("TheGameManager on '{}': {}.{} names nothing; nothing is spawned from it",
                                   Owner().Path(), listName, index));
}

void TheGameManager::Occupy(size_t freeIndex, engine::SceneObject& placed) {
    // Copied, not referenced: the erase below shifts the list, and the point is still needed for
    // the object and for UsedPositions.
    engine::Ref<engine::SceneObject> point = Positions[freeIndex];
    if (auto* interactable = placed.Get<Interactable>()) {
        interactable->PositionTf = point;
    } else {
        engine::Log::Warning(fmt::format("TheGameManager on '{}': '{}' has no Interactable; picking it can "
                                         "never free its spawn point '{}'",
                                         Owner().Path(), placed.Path(), point->Path()));
    }
    UsedPositions.push_back(point);
    Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(freeIndex));
}

// The object is destroyed in every case, even when it has no Interactable or no point to give
// back.
void TheGameManager::ObjectPicked(engine::SceneObject& PickedObj) {
    auto* interactable = PickedObj.Get<Interactable>();
    if (engine::SceneObject* point = interactable ? interactable->PositionTf.Get() : nullptr) {
        // Only an occupied point is freed: a point freed twice would be handed
        // to two objects.
        auto used = std::find(UsedPositions.begin(), UsedPositions.end(), point);
        if (used != UsedPositions.end()) {
            UsedPositions.erase(used);
            Positions.emplace_back(point);
        }
        // Cleared so that a second call for the same object finds no point to free.
        interactable->PositionTf = nullptr;
    }
    GetWorld().Destroy(&PickedObj);
}

// ---- Story objects and fades ---------------------------------------------------------

void TheGameManager::PlaceFish() {
    if (engine::SceneObject* fish = Level2Fish.Get()) {
        fish->SetSwitchedOn(true);
        return;
    }
    engine::Log::Warning(fmt::format("TheGameManager on '{}': no Level2Fish to show", Owner().Path()));
}

void TheGameManager::TurnOnCinematic() {
    if (Playframe::GameManager::Instance().CurrentLevel != 3) return;
    if (engine::ControlGroup* panel = FadePanel.Get()) {
        // The panel may be gone when the darkening ends, so the callback holds a Ref and checks it
        // before starting the clearing fade. Both fades together take 2.3 seconds.
        engine::Ref<engine::ControlGroup> held = panel;
        GetWorld().GetTweens().Play(engine::OpacityTo(*panel, 1.0f, CinematicDarken)).OnComplete([held] {
            if (engine::ControlGroup* still = held.Get())
                still->GetWorld().GetTweens().Play(engine::OpacityTo(*still, 0.0f, CinematicClear));
        });
    } else {
        engine::Log::Warning(fmt::format("TheGameManager on '{}': no FadePanel to fade", Owner().Path()));
    }
    // Runs with or without a FadePanel, and does not wait for the fade.
    if (engine::SceneObject* cinematic = Cinematic.Get()) cinematic->SetSwitchedOn(false);
}

void TheGameManager::FadeIn() {
    Fade(1.0f, FadeSeconds);
}

void TheGameManager::FadeOut() {
    Fade(0.0f, FadeSeconds);
}

void TheGameManager::Fade(float opacity, double seconds) {
    if (engine::ControlGroup* panel = FadePanel.Get()) {
        GetWorld().GetTweens().Play(engine::OpacityTo(*panel, opacity, seconds));
        return;
    }
    engine::Log::Warning(fmt::format("TheGameManager on '{}': no FadePanel to fade", Owner().Path()));
}

// ---- The hunger boost and taking objects back ------------------------------------------

void TheGameManager::FollowPlayedCharacter() {
    // The controller's set-up ran while the scene was being created, before any start.
    const Playframe::Controllers::PFK_GameController* controller = Playframe::GameManager::Instance().GC.Get();
    engine::SceneObject* played = controller ? controller->MainPlayer.Get() : nullptr;
    ThePlayer* player = played ? played->Get<ThePlayer>() : nullptr;
    // Leaves before either field is written, so the player and camera set earlier both stay.
    if (!player) return;
    MyPlayer = player;
    // If the character has no camera below it, MainCam keeps its old value although MyPlayer has
    // already changed.
    if (auto* camera = played->FindBelow<engine::Camera>(true)) MainCam = &camera->Owner();
}

void TheGameManager::EnergyBoostAd() {
    FollowPlayedCharacter(); // the character may have been switched since the scene started
    if (ThePlayer* player = MyPlayer.Get()) {
        // IncreaseHunger caps at 100, so from 30 the sum of 130 becomes 100 and the bar moves by
        // 0.7, the points really gained.
        player->IncreaseHunger(100);
        return;
    }
    engine::Log::Warning(
        fmt::format("TheGameManager on '{}': no MyPlayer to give the hunger boost to", Owner().Path()));
}

void TheGameManager::TakeBack(engine::SceneObject& used) {
    // Static, so a used object can be handed back without a reference to the level scripts.
    if (TheGameManager* scripts = Instance()) {
        scripts->ObjectPicked(used);
        return;
    }
    engine::Log::Warning(fmt::format("No TheGameManager in the scene to take '{}' back; it is removed and "
                                     "frees no spawn point",
                                     used.Path()));
    used.GetWorld().Destroy(&used);
}

} // namespace Tamberworks::Survival
