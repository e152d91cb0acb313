#pragma once
// The story points where a survival script finishes a level by itself (the
// level goal volume, cooking in level 2, the storm): the objective is
// reported while the level number is still the old one, then the session
// moves to the next level and the save file learns it is unlocked.

namespace Tamberworks::Survival {

// Whether the session plays this level of the story. A survival round keeps
// the level number of the last level played, so the number alone would let
// level 2's fire and meal end a round by the story's rules.
bool PlaysStoryLevel(int level);

// The saved level becomes at least the new session level rather than one more
// than it was: when the report was the level's last objective the level
// controller has already unlocked the next level, and one more would unlock a
// level the player has not reached (so would replaying an early level).
void AdvanceStoryLevel();

} // namespace Tamberworks::Survival
