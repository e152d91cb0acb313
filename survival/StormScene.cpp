/*
 * Starting the scene starts one routine by its registered name, which waits and then hands over to
 * AdvanceStoryLevel.
 */
#include "survival/StormScene.h"

#include "survival/private/StoryProgress.h"

namespace Tamberworks::Survival {
namespace {

constexpr double StormSeconds = 5.0;

} // namespace

void StormScene::Methods(engine::MethodTable& m) {
    // OnStart starts the routine by this exact text; change both together.
    m.Add("NextLevel", &StormScene::NextLevel);
}

void StormScene::OnStart() {
    StartRoutine("NextLevel");
}

engine::Routine StormScene::NextLevel() {
    co_await engine::WaitGameSeconds{StormSeconds};
    AdvanceStoryLevel();
    co_await engine::NextFrame{};
}

} // namespace Tamberworks::Survival
