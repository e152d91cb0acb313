#include "survival/SurvivalTypes.h"

#include "survival/Billboard.h"
#include "survival/BuildManager.h"
#include "survival/CloudsVolume.h"
#include "survival/EnvironmentManager.h"
#include "survival/TheGameManager.h"

#include "engine/core/TypeRegistry.h"

ENGINE_DEFINE_TYPE(Tamberworks::Survival::TheGameManager)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::EnvironmentManager)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::CloudsVolume)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Billboard)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::BuildManager)

namespace Tamberworks::Survival {

void RegisterSurvivalTypes() {
    engine::RegisterType<TheGameManager>();
    engine::RegisterType<EnvironmentManager>();
    engine::RegisterType<CloudsVolume>();
    engine::RegisterType<Billboard>();
    engine::RegisterType<BuildManager>();
}

} // namespace Tamberworks::Survival
