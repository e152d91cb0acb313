#include "session/PFK_GameController.h"

namespace Tamberworks::Playframe::Controllers {

void PFK_GameController::CheckLevelStatus(int32_t) {}

void PFK_GameController::SwitchPlayer(int32_t, bool) {}

} // namespace Tamberworks::Playframe::Controllers
