/*
 * Defines the registry entry of StateAnimator and adds it when the function is called.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/StateAnimator.h"
#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(engine::StateAnimator)

namespace engine {

void RegisterAnimationTypes() {
    RegisterType<StateAnimator>();
}

} // namespace engine
