/*
 * Keeps the session singleton and passes gameplay reports on to the scene's level controller.
 * Instance() creates the manager and its services; InitializeGC later finds the controller by tag,
 * and while GC is absent a report changes only the manager's own state. CurrentGameState also
 * serves as the guard against a repeated loss.
 */
#include "session/GameManager.h"

#include "ads/AdRelay.h"
#include "kit/FadeSystem.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe {

GameManager& GameManager::Instance() {
    if (!instance_) {
        std::unique_ptr<GameManager> manager(new GameManager());
        // The services are made before the manager is stored: their own
        // start-up must not (and does not) read Instance().
        CreateServices();
        instance_ = std::move(manager);
    }
    return *instance_;
}

void GameManager::DestroyInstance() {
    instance_.reset();
}

void GameManager::CreateServices() {
    // Runs before the world check, so the shared identity is filled in even when there is no
    // world.
    PFKSettings::OverrideSharedData();
    engine::World* world = engine::World::Current();
    if (!world) {
        engine::Log::Error("GameManager: no engine world to create the fader and the mediation wrapper in");
        return;
    }
    world->CreateObjectWith<FadeSystem>("FadeSystem");
    if (world->FindFirst<Relay::AdRelay>()) return;
    world->CreateObjectWith<Relay::AdRelay>("AdRelay");
}

void GameManager::InitializeGame() {
    if (!SaveData::Instance) {
        // A later scene finds the record already there and skips the load, so progress held in
        // memory is not read over again; the event is still raised.
        SaveData::Instance = std::make_shared<SaveData>();
        PFK_SaveSystem::LoadProgress();
    }
    if (!OnGameInitialized.Empty()) OnGameInitialized.Raise();
}

bool GameManager::IsSFXControllerAvailable() const {
    return PFK_SFXController::Instance() != nullptr;
}

void GameManager::InitializeGC() {
    GC = nullptr;
    engine::World* world = engine::World::Current();
    if (!world) return;
    if (engine::SceneObject* object = world->FindByTag("GameController")) {
        GC = object->Get<Controllers::PFK_GameController>();
    }
}

void GameManager::ObjectiveComplete() {
    if (Objectives > 0) {
        // With two objectives the first report leaves 1 and the second 0; the controller is called
        // both times, after the count has dropped.
        --Objectives;
    } else if (Objectives < 0) {
        return;
    }
    // Also at 0: a level without objectives is finished by one report, and a
    // report after the last objective runs the completion again.
    if (GC) GC->CheckLevelStatus(0);
}

void GameManager::GameLoose(int32_t reasonIndex) {
    if (CurrentGameState == Generic::GameState::GameLoose) {
        engine::Log::Warning("Game loose is being called multiple times !");
        return;
    }
    if (GC && GC->HasLevelEnded()) {
        engine::Log::Warning("Game loose is being called after the level has been won !");
        return;
    }
    // Set before the controller is called, so a second report arriving during that call stops at
    // the first check.
    CurrentGameState = Generic::GameState::GameLoose;
    if (GC) GC->CheckLevelStatus(reasonIndex);
}

void GameManager::SwitchPlayer(int32_t index, bool active) {
    if (GC) GC->SwitchPlayer(index, active);
}

} // namespace Tamberworks::Playframe
