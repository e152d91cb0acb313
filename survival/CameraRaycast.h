#pragma once
// A self-contained look ray for a camera, apart from the player's: 3 units
// along the camera's forward direction against LayerToDetect, every frame.
// What it rests on is told by the hit collider's tag: "Interactable" and
// "Indicator" objects become DetectedObject (the interact button comes alive),
// a "PlayerVehicle" only lights the crosshair and names itself on the hint
// strip. A tap, or the button, sends the detected object the named message
// "Action". The hint strip slides in and out along y through the UI animator,
// hidden at the mirror image of its scene position.

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayQuery.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiRect.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>

namespace Tamberworks::Survival {

class CameraRaycast : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "CameraRaycast";

    engine::Ref<engine::SceneObject> DetectedObject;
    engine::LayerMask LayerToDetect = engine::DefaultRayMask;
    bool UseCrosshair = true;
    engine::Ref<engine::Image> Crosshair;
    glm::vec4 NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 DetectedColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool UseHints = true;
    engine::Ref<engine::UiRect> Hint;
    engine::Ref<engine::RichTextLabel> HintText;
    float HintY = 0.0f;
    bool HintVisible = false;
    engine::Ref<engine::Button> InteractBtn;
    engine::Ref<engine::SceneObject> Self;
    engine::RayHit hit;

    template <class V> void Fields(V& v) {
        v("LayerToDetect", LayerToDetect);
        v("UseCrosshair", UseCrosshair);
        v("Crosshair", Crosshair);
        v("NormalColor", NormalColor);
        v("DetectedColor", DetectedColor);
        v("UseHints", UseHints);
        v("Hint", Hint);
        v("HintY", HintY);
        v("HintVisible", HintVisible);
        v("InteractBtn", InteractBtn);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnFrame(double dt) override;

    void CheckInteract();
    void Interact();
    // Shows or hides the strip; a message, when given, replaces its text first.
    void ToggleHints(bool Toggle, std::optional<std::string> Message = std::nullopt);
    void ToggleCrosshairColor(const glm::vec4& R);
    void ToggleHintVisible(bool Toggle) { HintVisible = Toggle; }

private:
    void SetButtonInteractable(bool interactable);
    void SlideHint(float y);
};

} // namespace Tamberworks::Survival
