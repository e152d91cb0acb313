#include "engine/animation/AnimationTypes.h"

#include "engine/animation/StateAnimator.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes() {
    RegisterType<StateAnimator>();
}

} // namespace engine
