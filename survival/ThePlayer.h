#pragma once
// The first-person player of the gameplay scene: its two vitals and what the
// player does with the world.
//
// Vitals. Hunger (100 full, 0 starved) falls a point a second; Temperature
// (100 warm, 0 frozen) a point every 5 to 7 seconds, and rises a point every
// half second while the player stands in a fire's warming volume (tag "Fire").
// Either reaching 0 loses the level. Each vital's bar moves by a hundredth of
// its fill per point, relative to where it is. Entering the level-goal volume
// (tag "Level1Trigger") completes an objective and advances the level. One
// latch (OneTimeTrigger) is shared by both kinds of volume.
//
// Interaction. Every physics step, unless something is carried, the look from
// MyMainCam finds the Interactable the player means (UsableAim: a direct hit,
// else the one nearest the view's centre in a small cone within reach); the
// hint panel slides in naming it, follows it to the next one, and slides out
// as soon as nothing usable is aimed at (the ground and walls included). Key
// P or the on-screen "Interact" button uses what is aimed at; key O drops
// what is carried.

#include "survival/CraftBook.h"
#include "survival/Interactable.h"
#include "survival/Inventory.h"

#include "session/PFK_GameController.h"

#include "engine/core/Behaviour.h"
#include "engine/physics/RayQuery.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/UiRect.h"

#include <cstdint>

namespace Tamberworks::Survival {

class ThePlayer : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ThePlayer";

    engine::RayHit hit;
    engine::Ref<engine::Image> Crosshair;
    engine::Ref<engine::SceneObject> PickupPosition;
    engine::Ref<engine::SceneObject> CurrentPickedUpGO;
    engine::Ref<Interactable> InContactWith;
    engine::Ref<engine::SceneObject> MyMainCam;
    engine::Ref<engine::SceneObject> InteractButton;
    int32_t Hunger = 100;
    int32_t Temperature = 100;
    engine::Ref<Inventory> PlayerInventory;
    engine::Ref<CraftBook> RecipeBook;
    float RaycastLength = 3.0f;
    engine::Ref<Playframe::Controllers::PFK_GameController> PFK_Controller;
    engine::Ref<engine::UiRect> HintBG;
    engine::Ref<engine::RichTextLabel> HinText;
    engine::Ref<engine::RichTextLabel> DescriptionText;
    float HintX = 0.0f;
    engine::Ref<engine::Image> HungerFill;
    engine::Ref<engine::Image> TempFill;
    bool OneTimeTrigger = true;
    bool OneTimeRaycast = true;
    float TotalHunger = 100.0f;
    float TotalTemp = 100.0f;
    float TotalFillValue = 1.0f;

    // The look-ray record, the carried object and the aimed-at interactable
    // are run-time state, not scene data.
    template <class V> void Fields(V& v) {
        v("Crosshair", Crosshair);
        v("PickupPosition", PickupPosition);
        v("MyMainCam", MyMainCam);
        v("InteractButton", InteractButton);
        v("Hunger", Hunger);
        v("Temperature", Temperature);
        v("PlayerInventory", PlayerInventory);
        v("RecipeBook", RecipeBook);
        v("RaycastLength", RaycastLength);
        v("PFK_Controller", PFK_Controller);
        v("HintBG", HintBG);
        v("HinText", HinText);
        v("DescriptionText", DescriptionText);
        v("HintX", HintX);
        v("HungerFill", HungerFill);
        v("TempFill", TempFill);
        v("OneTimeTrigger", OneTimeTrigger);
        v("OneTimeRaycast", OneTimeRaycast);
        v("TotalHunger", TotalHunger);
        v("TotalTemp", TotalTemp);
        v("TotalFillValue", TotalFillValue);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;
    void OnFrame(double dt) override;
    void OnPhysicsStep(double dt) override;
    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;

    // Vitals.
    void Initializations();
    void IncreaseHunger(int val);
    engine::Routine DecreaseHunger();
    engine::Routine DecreaseTemperature();
    engine::Routine IncreaseTemperature();

    // Interaction.
    void DetectObjects();
    // Uses the interactable (normally InContactWith, which it then clears).
    void InteractWithObject(engine::Ref<Interactable>& InteractedWith);
    void Drop();

private:
    void MoveBar(const engine::Ref<engine::Image>& bar, float change);
    void SetInteractButton(bool enabled);
    void SlideHint(float x);
    void AdvanceLevel();
};

} // namespace Tamberworks::Survival
