#pragma once
// The frame order, written down once. One frame:
//   1. time advances by the real delta (game delta = clamped real delta x scale)
//   2. input (frame systems' OnInput)
//   3. as many fixed steps as the accumulator holds: OnPhysicsStep hooks, then the
//      systems' OnFixedStep (physics step, trigger enter/exit)
//   4. OnStart hooks of behaviours that became live since the last frame
//   5. OnFrame hooks
//   6. routines and delayed/repeating calls whose waits have elapsed
//   7. tweens (systems' OnTweens)
//   8. OnAfterFrame hooks
//   9. render (systems' OnRender; the window backend only)
//  10. destruction of objects and components marked during the frame
//  11. a pending scene change and background scene loads

namespace engine {

class World;

void RunFrame(World& world, double realDelta);

} // namespace engine
