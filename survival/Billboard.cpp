#include "survival/Billboard.h"

#include "survival/TheGameManager.h"

namespace Tamberworks::Survival {

namespace {

// The game manager's main camera. The level scripts' manager names it once it
// carries that reference (MainCam); until then a manager has none to give.
template <class Manager> engine::SceneObject* MainCameraOf(Manager& manager) {
    if constexpr (requires { manager.MainCam.Get(); })
        return manager.MainCam.Get();
    else
        return nullptr;
}

} // namespace

void Billboard::OnStart() {
    if (TheGameManager* manager = TheGameManager::Instance()) cam = MainCameraOf(*manager);
    if (!canvas) canvas = &Owner();
}

void Billboard::OnAfterFrame(double) {
    engine::SceneObject* eye = cam.Get();
    engine::SceneObject* panel = canvas.Get();
    if (!eye || !panel) return;
    engine::Transform& turned = panel->GetTransform();
    turned.LookAt(turned.Position() + eye->GetTransform().Forward());
}

} // namespace Tamberworks::Survival
