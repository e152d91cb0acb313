/*
 * Runs a chain of instructions that each button click moves on by one. OnStart prepares the steps
 * and queues the first; QueueInstruction then tidies up the previous step and starts
 * ShowNextInstruction, whose button leads back to QueueInstruction. They share count, the QueueID
 * of the step being shown or waited for.
 */
#include "survival/GameTutorial.h"

#include "survival/private/UiReparent.h"

#include "session/GameManager.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Tamberworks::Survival {
namespace {

// The first button at or below the object, hidden ones too.
engine::Button* ButtonOf(engine::SceneObject& instruction) {
    return instruction.FindBelow<engine::Button>(true);
}

} // namespace

void GameTutorial::Methods(engine::MethodTable& m) {
    m.Add("SpecifyIndex", &GameTutorial::SpecifyIndex);
    m.Add("QueueInstruction", &GameTutorial::QueueInstruction);
    m.Add("ShowNextInstruction", &GameTutorial::ShowNextInstruction);
    m.Add("ResetParents", &GameTutorial::ResetParents);
}

void GameTutorial::OnStart() {
    InitializeTutorial();
    QueueInstruction();
}

void GameTutorial::SpecifyIndex() {
    // IDs start at 1 because count is raised from 0 before the first lookup; three entries get 1,
    // 2 and 3.
    for (size_t i = 0; i < Instructions.size(); ++i)
        Instructions[i].QueueID = static_cast<int32_t>(i) + 1;
}

void GameTutorial::InitializeTutorial() {
    engine::SetSwitchedOnIfPresent(TutorialPanel, false);
    Delay = engine::WaitGameSeconds{InstructionDelay};
    for (Tutorial& step : Instructions) {
        if (engine::SceneObject* instruction = step.Instruction.Get()) {
            if (engine::Button* button = ButtonOf(*instruction)) {
                // The Ref is tested on each click, so a button that outlives the tutorial does
                // nothing.
                button->OnClick.AddListener([self = engine::Ref<GameTutorial>(this)] {
                    if (self) self->QueueInstruction();
                });
            }
            instruction->SetSwitchedOn(false);
        }
        // Must be recorded before the first reparenting, or ResetParents would take the panel for
        // the target's home.
        engine::Transform* parent = step.TargetObject ? step.TargetObject->GetTransform().Parent() : nullptr;
        step.ParentCache = parent ? &parent->Owner() : nullptr;
    }
}

void GameTutorial::QueueInstruction() {
    GetWorld().GetTime().SetTimeScale(Playframe::PFKSettings::GetDefaultTimeScale());
    ResetParents();
    engine::SetSwitchedOnIfPresent(TutorialPanel, false);
    // With two instructions, start makes count 1 and the first click 2; the second click finds 2
    // == 2 and ends the tutorial.
    if (count == static_cast<int32_t>(Instructions.size())) {
        Playframe::GameManager::Instance().ObjectiveComplete();
        return;
    }
    count += 1;
    StartRoutine("ShowNextInstruction");
}

engine::Routine GameTutorial::ShowNextInstruction() {
    // The default time scale is in force here: the delay is not stretched by an
    // instruction's own scale.
    co_await Delay;
    engine::SetSwitchedOnIfPresent(TutorialPanel, true);
    GetWorld().GetTime().SetTimeScale(TimeScale);
    engine::Transform* panel = TutorialPanel ? &TutorialPanel->GetTransform() : nullptr;
    for (Tutorial& step : Instructions) {
        // No break after a match: steps with other IDs still have to be hidden, and steps sharing
        // an ID appear together.
        if (step.QueueID == count) {
            engine::SetSwitchedOnIfPresent(step.Instruction, true);
            if (engine::SceneObject* target = step.TargetObject.Get(); target && panel) {
                ReparentKeepingPlace(*target, panel);
            }
        } else {
            engine::SetSwitchedOnIfPresent(step.Instruction, false);
        }
    }
}

// On the first call, from OnStart, the targets are still under their recorded parents, so nothing
// moves.
void GameTutorial::ResetParents() {
    for (Tutorial& step : Instructions) {
        engine::SceneObject* target = step.TargetObject.Get();
        engine::SceneObject* parent = step.ParentCache.Get();
        // A target that had no parent stays where it is.
        if (target && parent && target->GetTransform().Parent() != &parent->GetTransform()) {
            ReparentKeepingPlace(*target, &parent->GetTransform());
        }
    }
}

} // namespace Tamberworks::Survival
