/*
 * Drives one frame through the world's time, life cycle, systems, scheduler and scene loader, each
 * phase finishing before the next begins.
 */
#include "engine/core/FrameLoop.h"

#include "private/WorldInternals.h"

#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace engine {

void RunFrame(World& world, double realDelta) {
    Time& time = world.GetTime();
    Lifecycle& lifecycle = WorldInternals::LifecycleOf(world);
    time.BeginFrame(realDelta);

    // Index loops throughout: a system may register another while running.
    const auto& systems = world.Systems();
    world.GetInput().BeginFrame();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnInput(world);

    // May run zero or several times a frame. Hooks go first, so the systems' step sees what they
    // changed.
    while (time.NextFixedStep()) {
        lifecycle.RunPhysicsStepHooks(time.PhysicsStep());
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->OnFixedStep(world);
    }
    time.EndFixedSteps();

    // Starts precede frame hooks so that OnStart comes before a behaviour's first OnFrame.
    lifecycle.RunStarts();
    lifecycle.RunFrameHooks(time.GameDelta());
    world.GetScheduler().RunDue();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnTweens(world);
    lifecycle.RunAfterFrameHooks(time.GameDelta());
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnRender(world);
    // Marked objects outlast rendering, and scenes change only once the frame's hooks and systems
    // are done.
    WorldInternals::ProcessDestroyQueue(world);
    world.Scenes().ProcessPending();
}

} // namespace engine
