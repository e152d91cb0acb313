#include "survival/ThePlayer.h"

#include "survival/UsableAim.h"
#include "survival/private/StoryProgress.h"

#include "session/GameManager.h"
#include "session/LossReason.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAccess.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/touch/TouchButton.h"
#include "engine/touch/TouchControls.h"
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cstdint>

namespace Tamberworks::Survival {
namespace {

using Playframe::GameManager;
using Playframe::LossReason;
using Playframe::ReasonIndex;

constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};

constexpr int32_t FullHunger = 100;
constexpr int32_t Warm = 100;
constexpr int32_t OfferHunger = 15; // the hunger-boost video is offered as hunger falls to this
constexpr double HintSlideSeconds = 0.2;
constexpr float HiddenHintFactor = 3.1f; // the hidden panel's x, in multiples of the shown one's
constexpr float DropPush = 300.0f;       // the drop's impulse per second of the frame

} // namespace

void ThePlayer::Methods(engine::MethodTable& m) {
    m.Add("DecreaseHunger", &ThePlayer::DecreaseHunger);
    m.Add("DecreaseTemperature", &ThePlayer::DecreaseTemperature);
    m.Add("IncreaseTemperature", &ThePlayer::IncreaseTemperature);
    m.Add("IncreaseHunger", &ThePlayer::IncreaseHunger);
    m.Add("Drop", &ThePlayer::Drop);
}

// ---- Vitals ---------------------------------------------------------------

void ThePlayer::OnStart() {
    Initializations();
}

void ThePlayer::Initializations() {
    // Each routine waits before its first step, so the scales below are in
    // place before any step reads them.
    StartRoutine("DecreaseHunger");
    StartRoutine("DecreaseTemperature");
    if (!MyMainCam) {
        if (auto* camera = GetWorld().FindFirst<engine::Camera>()) MyMainCam = &camera->Owner();
    }
    OneTimeTrigger = true;
    OneTimeRaycast = true;
    TotalHunger = 100.0f;
    TotalTemp = 100.0f;
    TotalFillValue = 1.0f;
}

void ThePlayer::MoveBar(const engine::Ref<engine::Image>& bar, float change) {
    // Relative to the bar's own fill: a bar that starts out of step with its
    // value stays out of step by the same amount.
    if (auto* image = bar.Get()) image->SetFillAmount(image->FillAmount() + change);
}

engine::Routine ThePlayer::DecreaseHunger() {
    while (true) {
        co_await engine::WaitGameSeconds{1.0};
        Hunger -= 1;
        MoveBar(HungerFill, -TotalFillValue / TotalHunger);
        if (Hunger == OfferHunger) {
            if (auto* controller = PFK_Controller.Get()) controller->CheckForRewardVideo();
        }
        if (Hunger <= 0) {
            GameManager::Instance().GameLoose(ReasonIndex(LossReason::Starved));
            co_return;
        }
    }
}

engine::Routine ThePlayer::DecreaseTemperature() {
    while (true) {
        co_await engine::WaitGameSeconds{GetWorld().GetRandom().Between(5.0f, 7.0f)};
        Temperature -= 1;
        MoveBar(TempFill, -TotalFillValue / TotalTemp);
        if (Temperature <= 0) {
            GameManager::Instance().GameLoose(ReasonIndex(LossReason::Froze));
            co_return;
        }
    }
}

engine::Routine ThePlayer::IncreaseTemperature() {
    // The first step is always taken: warming from 100 ends at 101.
    do {
        co_await engine::WaitGameSeconds{0.5};
        Temperature += 1;
        MoveBar(TempFill, TotalFillValue / TotalTemp);
    } while (Temperature < Warm);
    co_await engine::NextFrame{};
}

void ThePlayer::IncreaseHunger(int val) {
    const int32_t before = Hunger;
    // Summed wide: a huge boost must cap at full, not wrap around.
    Hunger = static_cast<int32_t>(std::min<int64_t>(int64_t{Hunger} + val, FullHunger));
    MoveBar(HungerFill, TotalFillValue / TotalHunger * static_cast<float>(int64_t{Hunger} - before));
}

void ThePlayer::OnVolumeEnter(engine::Collider& other) {
    const engine::SceneObject& volume = other.Owner();
    if (volume.HasTag("Level1Trigger") && OneTimeTrigger) {
        OneTimeTrigger = false;
        AdvanceLevel();
    } else if (volume.HasTag("Fire") && OneTimeTrigger) {
        OneTimeTrigger = false;
        StopRoutine("DecreaseTemperature");
        StartRoutine("IncreaseTemperature");
    }
}

void ThePlayer::OnVolumeExit(engine::Collider& other) {
    const engine::SceneObject& volume = other.Owner();
    if (volume.HasTag("Level1Trigger")) {
        OneTimeTrigger = true;
    } else if (volume.HasTag("Fire")) {
        // On every exit, warmed or not: two overlapping fires left one after
        // the other leave two cooling routines running.
        OneTimeTrigger = true;
        StopRoutine("IncreaseTemperature");
        StartRoutine("DecreaseTemperature");
    }
}

void ThePlayer::AdvanceLevel() {
    AdvanceStoryLevel();
}

// ---- Interaction ------------------------------------------------------------

void ThePlayer::OnFrame(double) {
    const engine::Input& input = GetWorld().GetInput();
    if (InContactWith && (input.WasPressed(engine::Key::P) || GetWorld().GetTouch().WasClicked("Interact"))) {
        InteractWithObject(InContactWith);
    }
    if (CurrentPickedUpGO && input.WasPressed(engine::Key::O)) Drop();
}

void ThePlayer::OnPhysicsStep(double) {
    if (!CurrentPickedUpGO) DetectObjects();
}

void ThePlayer::DetectObjects() {
    engine::SceneObject* eye = MyMainCam.Get();
    if (!eye) return;
    const engine::Transform& view = eye->GetTransform();
    Interactable* aimed = UsableAim::Find(GetWorld(), view.Position(), view.Forward(), RaycastLength, hit);
    if (aimed) {
        if (OneTimeRaycast) {
            OneTimeRaycast = false;
            SetInteractButton(true);
            SlideHint(HintX);
            if (auto* crosshair = Crosshair.Get()) crosshair->Color = Red;
        }
        // The panel names what would be used now, not the first thing met.
        if (InContactWith.Get() != aimed) {
            if (auto* title = HinText.Get()) title->Value = aimed->Name;
            if (auto* description = DescriptionText.Get()) description->Value = aimed->Description;
        }
        InContactWith = aimed;
        return;
    }
    InContactWith = nullptr;
    // Nothing usable in sight, ground and walls included: the panel goes.
    if (!OneTimeRaycast) {
        OneTimeRaycast = true;
        SetInteractButton(false);
        SlideHint(HintX * HiddenHintFactor);
        if (auto* title = HinText.Get()) title->Value.clear();
        if (auto* description = DescriptionText.Get()) description->Value.clear();
        if (auto* crosshair = Crosshair.Get()) crosshair->Color = White;
    }
}

void ThePlayer::SetInteractButton(bool enabled) {
    engine::SceneObject* object = InteractButton.Get();
    if (auto* button = object ? object->Get<engine::TouchButton>() : nullptr) button->SetEnabled(enabled);
}

void ThePlayer::SlideHint(float x) {
    if (auto* panel = HintBG.Get())
        GetWorld().GetTweens().Play(engine::PivotOffsetXTo(*panel, x, HintSlideSeconds));
}

void ThePlayer::InteractWithObject(engine::Ref<Interactable>& InteractedWith) {
    if (Interactable* target = InteractedWith.Get()) target->Interact(GetTransform());
    InteractedWith = nullptr;
}

void ThePlayer::Drop() {
    engine::SceneObject* carried = CurrentPickedUpGO.Get();
    if (!carried) return;
    carried->GetTransform().SetParent(nullptr, true);
    auto* body = carried->Get<engine::RigidBody>();
    if (body) body->SetKinematic(false);
    if (auto* collider = carried->Get<engine::Collider>()) collider->SetEnabled(true);
    // A longer frame pushes harder: the push is per second of the frame.
    const auto frame = static_cast<float>(GetWorld().GetTime().GameDelta());
    if (body) body->AddImpulse(GetTransform().Forward() * DropPush * frame);
    carried->SetLayer(0);
    CurrentPickedUpGO = nullptr;
}

} // namespace Tamberworks::Survival
