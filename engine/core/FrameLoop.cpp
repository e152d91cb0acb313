#include "engine/core/FrameLoop.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

void RunFrame(World& world, double realDelta) {
    Time& time = world.GetTime();
    time.BeginFrame(realDelta);

    // Index loops throughout: a system may register another while running.
    const auto& systems = world.Systems();
    world.GetInput().BeginFrame();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnInput(world);

    while (time.NextFixedStep()) {
        world.RunPhysicsStepHooks();
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->OnFixedStep(world);
    }
    time.EndFixedSteps();

    world.RunStarts();
    world.RunFrameHooks();
    world.GetScheduler().RunDue();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnTweens(world);
    world.RunAfterFrameHooks();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnRender(world);
    world.ProcessDestroyQueue();
    world.Scenes().ProcessPending();
}

} // namespace engine
