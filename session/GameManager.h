#pragma once
// The one object that carries a play session from scene to scene: which level
// and character are played, how many objectives remain, where the player came
// from and where the loading screen goes next, the mode and the run state.
//
// Created on first read of Instance(), which also sets up the services that
// outlive every scene (the shared project identity, the fader, the mediation
// wrapper). Every scene controller follows one handshake: subscribe its set-up
// to OnGameInitialized, call InitializeGame() (the save file is loaded once per
// process, then the notification fires at once), and unsubscribe in the handler.
// Gameplay code reports objectives and losses here, never to the controller.

#include "session/PFK_GameController.h"

#include "kit/SharedTypes.h"

#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>

namespace Tamberworks::Playframe {

class GameManager {
public:
    engine::Event<> OnGameInitialized;
    int32_t CurrentLevel = 1;
    int32_t CurrentPlayer = 1;
    int32_t Objectives = 1;
    Generic::Scenes SessionStartScene = Generic::Scenes::GamePlay;
    Generic::Scenes NextSceneToLoad = Generic::Scenes::SplashScreen;
    Generic::GameMode CurrentGameMode = Generic::GameMode::LevelMode;
    Generic::GameState CurrentGameState = Generic::GameState::None;
    engine::Ref<Controllers::PFK_GameController> GC; // non-owning; reads absent once its scene is gone
    // Raised when the ad network pays the rewarded video the level controller
    // offered for hunger. The gameplay layer above listens (the level scripts
    // refill the player's hunger), so the session never names it. Static, so
    // listening creates no session object.
    static inline engine::Event<> OnEnergyBoostEarned;

    static GameManager& Instance();
    // Ends the session object, so the next Instance() starts a new one. The game
    // never does this; tests and tools that run several sessions in one process do.
    static void DestroyInstance();

    void InitializeGame();
    bool IsSFXControllerAvailable() const;
    void InitializeGC();

    void ObjectiveComplete();
    void GameLoose(int32_t reasonIndex);
    void SwitchPlayer(int32_t index, bool active);
    void PauseTimer() { CurrentGameState = Generic::GameState::GamePaused; }
    void ResumeTimer() { CurrentGameState = Generic::GameState::GameResumed; }

private:
    GameManager() = default;
    static void CreateServices();
    static inline std::unique_ptr<GameManager> instance_;
};

} // namespace Tamberworks::Playframe
