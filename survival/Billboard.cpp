/*
 * Turns the canvas each frame to match the view direction of the camera that OnStart took from the
 * game manager.
 */
#include "survival/Billboard.h"

#include "survival/TheGameManager.h"

namespace Tamberworks::Survival {

void Billboard::OnStart() {
    if (TheGameManager* manager = TheGameManager::Instance()) {
        // Its camera is the played character's, whichever starts first.
        manager->FollowPlayedCharacter();
        cam = manager->MainCam;
    }
    if (!canvas) canvas = &Owner();
}

void Billboard::OnAfterFrame(double) {
    engine::SceneObject* eye = cam.Get();
    engine::SceneObject* panel = canvas.Get();
    if (!eye || !panel) return;
    engine::Transform& turned = panel->GetTransform();
    // Aiming along the camera's forward keeps the panel parallel to the view, wherever it stands
    // on screen.
    turned.LookAt(turned.Position() + eye->GetTransform().Forward());
}

} // namespace Tamberworks::Survival
