#pragma once
// The engine's own access to the world's internals: the life cycle and the
// immediate teardown that scene changes use.

#include "Lifecycle.h"

#include "engine/core/World.h"

namespace engine {

struct WorldInternals {
    static Lifecycle& LifecycleOf(World& world) { return *world.lifecycle_; }
    static void DestroyNow(World& world, SceneObject& object) { world.DestroyNow(object); }
    static void CompactObjects(World& world) { world.CompactObjects(); }
    static void ProcessDestroyQueue(World& world) { world.ProcessDestroyQueue(); }
};

} // namespace engine
