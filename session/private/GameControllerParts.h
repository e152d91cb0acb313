#pragma once
// What the level controller's files share: the few small steps every part of
// it takes (reaching the audio controller, the countdown's
// two-digit form). Only the controller's own files include this.

#include "session/GameManager.h"
#include "session/PFK_GameController.h"

#include "ads/AdsManager.h"
#include "kit/PFK_SFXController.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>

namespace Tamberworks::Playframe::Controllers::detail {

using engine::SetSwitchedOnIfPresent;
using Generic::GameMode;
using Generic::GameState;
using Generic::Scenes;
using Generic::SoundType;
using Relay::AdsManager;
using Shared::PlacementNames;

inline void SetControls(PlayerAttributesGameplay& player, bool on) {
    if (auto* controls = player.PlayerControls.Get()) {
        controls->SetAlpha(on ? 1.0f : 0.0f);
        controls->Interactable = on;
        controls->BlocksInput = on;
    }
}

// The audio controller when the game has one; every sound is skipped without.
inline PFK_SFXController* Audio() {
    return GameManager::Instance().IsSFXControllerAvailable() ? PFK_SFXController::Instance() : nullptr;
}

// At least two digits after the sign: -1 shows as "-01", as the countdown's
// "00:00" format gives it, not "-1".
inline std::string TwoDigits(int32_t value) {
    return value < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(value)) : fmt::format("{:02}", value);
}

inline std::string TwoDigits(int32_t minutes, int32_t seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

} // namespace Tamberworks::Playframe::Controllers::detail
