/*
 * Tells whether a given story level is being played, and moves the story on by one level while
 * keeping the furthest level reached in the save.
 */
#include "survival/private/StoryProgress.h"

#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"
#include "session/GameManager.h"

#include <algorithm>

namespace Tamberworks::Survival {

bool PlaysStoryLevel(int level) {
    const Playframe::GameManager& manager = Playframe::GameManager::Instance();
    return manager.CurrentGameMode == Playframe::Generic::GameMode::LevelMode && manager.CurrentLevel == level;
}

void AdvanceStoryLevel() {
    Playframe::GameManager& manager = Playframe::GameManager::Instance();
    manager.ObjectiveComplete();
    manager.CurrentLevel += 1;
    if (Playframe::SaveData::Instance) {
        auto& saved = Playframe::SaveData::Instance->Level;
        // The saved level never falls: replaying level 2 with 5 saved makes CurrentLevel 3 and
        // leaves 5.
        saved = std::max(saved, manager.CurrentLevel);
        Playframe::PFK_SaveSystem::SaveProgress();
    }
}

} // namespace Tamberworks::Survival
