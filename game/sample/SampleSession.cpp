/*
 * Starts the game session and, once the manager reports it initialised, logs the progress held in
 * the save data.
 */
#include "game/sample/SampleSession.h"

#include "kit/SaveData.h"
#include "session/GameManager.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace game {

using Tamberworks::Playframe::GameManager;
using Tamberworks::Playframe::SaveData;

void SampleSession::OnCreate() {
    // Subscribing comes first so the handler is in place even if the event is raised during
    // InitializeGame.
    GameManager::Instance().OnGameInitialized.Subscribe(this, &SampleSession::OnGameInitialized);
    GameManager::Instance().InitializeGame();
}

void SampleSession::OnGameInitialized() {
    // Makes the handler one-shot: a later raise won't log again.
    GameManager::Instance().OnGameInitialized.Unsubscribe(this, &SampleSession::OnGameInitialized);
    engine::Log::Info(fmt::format("Session ready: level {}, coins {}, {} characters saved",
                                  SaveData::Instance->Level, SaveData::Instance->Coins,
                                  SaveData::Instance->PlayersData.size()));
}

} // namespace game
