#include "survival/SurvivalTypes.h"

#include "survival/TheGameManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Survival::TheGameManager)

namespace Tamberworks::Survival {

void RegisterSurvivalTypes() {
    engine::RegisterType<TheGameManager>();
}

} // namespace Tamberworks::Survival
