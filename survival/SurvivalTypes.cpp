/*
 * Makes the survival components known to the engine in two steps: a define line at global scope
 * for most of them, then one RegisterType call for each inside RegisterSurvivalTypes. The calls
 * pass nothing but the type, so what is registered comes from the class itself, which is why its
 * full header is included above. Nothing here creates a component or keeps state of its own.
 */
#include "survival/SurvivalTypes.h"

#include "survival/ActionSounds.h"
#include "survival/Ambience.h"
#include "survival/Billboard.h"
#include "survival/BuildManager.h"
#include "survival/CameraRaycast.h"
#include "survival/CloudsVolume.h"
#include "survival/CollectableObject.h"
#include "survival/ConsumableObject.h"
#include "survival/CraftBook.h"
#include "survival/EnvironmentManager.h"
#include "survival/Fire.h"
#include "survival/FirePlace.h"
#include "survival/Footsteps.h"
#include "survival/GameTutorial.h"
#include "survival/Glide_UIAnimator.h"
#include "survival/InfoButton.h"
#include "survival/Interactable.h"
#include "survival/Inventory.h"
#include "survival/InventoryIcon.h"
#include "survival/LevelLook.h"
#include "survival/LevelVitals.h"
#include "survival/ObjectiveProgress.h"
#include "survival/ActionToast.h"
#include "survival/ObjectiveCompass.h"
#include "survival/RewardStarsView.h"
#include "survival/SavedLookSettings.h"
#include "survival/PickableObject.h"
#include "survival/ResultFraming.h"
#include "survival/StormScene.h"
#include "survival/TheGameManager.h"
#include "survival/ThePlayer.h"
#include "survival/Timer.h"
#include "survival/Trap.h"
#include "survival/TriggerDetector.h"
#include "survival/TriggerStayDetector.h"
#include "survival/VitalReadout.h"

#include "engine/core/TypeRegistry.h"

// These lines stand outside the namespace, so each type is written with its full name. A type that
// is renamed or moved to another namespace has to be changed here as well as in the calls below,
// where the short name is enough.
ENGINE_DEFINE_TYPE(Tamberworks::Survival::TheGameManager)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ThePlayer)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Interactable)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::PickableObject)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::CollectableObject)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ConsumableObject)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::CameraRaycast)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Inventory)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::InventoryIcon)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::CraftBook)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::GameTutorial)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Glide_UIAnimator)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::InfoButton)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::EnvironmentManager)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::CloudsVolume)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Billboard)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::BuildManager)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::FirePlace)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Fire)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Trap)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::Timer)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::TriggerDetector)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::TriggerStayDetector)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::LevelVitals)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::LevelLook)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ResultFraming)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ObjectiveProgress)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ActionToast)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::ObjectiveCompass)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::RewardStarsView)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::SavedLookSettings)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::StormScene)
ENGINE_DEFINE_TYPE(Tamberworks::Survival::VitalReadout)

namespace Tamberworks::Survival {

// A new component needs its header included above and a call in this function. The calls return
// nothing that is checked here, so a forgotten type gives no message at this point.
void RegisterSurvivalTypes() {
    // TheGameManager shows what a class can bring along: TypeName, a Fields template that pairs
    // each scene value with its name, and a Methods table for calls by name.
    engine::RegisterType<TheGameManager>();
    // ThePlayer starts and stops its hunger and temperature routines by name, so it relies on the
    // method table it brings along here.
    engine::RegisterType<ThePlayer>();
    // Abstract: known by name, never created from scene data.
    engine::RegisterType<Interactable>();
    engine::RegisterType<PickableObject>();
    engine::RegisterType<CollectableObject>();
    engine::RegisterType<ConsumableObject>();
    engine::RegisterType<CameraRaycast>();
    engine::RegisterType<Inventory>();
    engine::RegisterType<InventoryIcon>();
    engine::RegisterType<CraftBook>();
    engine::RegisterType<GameTutorial>();
    engine::RegisterType<Glide_UIAnimator>();
    engine::RegisterType<InfoButton>();
    engine::RegisterType<EnvironmentManager>();
    engine::RegisterType<CloudsVolume>();
    engine::RegisterType<Billboard>();
    engine::RegisterType<BuildManager>();
    engine::RegisterType<FirePlace>();
    engine::RegisterType<Fire>();
    // Ambience, Footsteps and ActionSounds are registered here without a line in the list above,
    // so the two lists do not match one for one.
    engine::RegisterType<Ambience>();
    engine::RegisterType<Footsteps>();
    engine::RegisterType<ActionSounds>();
    engine::RegisterType<Trap>();
    engine::RegisterType<Timer>();
    engine::RegisterType<TriggerDetector>();
    engine::RegisterType<TriggerStayDetector>();
    engine::RegisterType<LevelVitals>();
    engine::RegisterType<LevelLook>();
    engine::RegisterType<ResultFraming>();
    engine::RegisterType<ObjectiveProgress>();
    engine::RegisterType<ActionToast>();
    engine::RegisterType<ObjectiveCompass>();
    engine::RegisterType<RewardStarsView>();
    engine::RegisterType<SavedLookSettings>();
    // StormScene declares TypeName and Methods but no Fields of its own, as its delay is a
    // constant in the code and not a scene value.
    engine::RegisterType<StormScene>();
    engine::RegisterType<VitalReadout>();
}

} // namespace Tamberworks::Survival
