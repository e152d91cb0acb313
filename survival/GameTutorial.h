#pragma once
// A tutorial of instructions shown one at a time: after InstructionDelay
// seconds the next instruction appears on the tutorial panel, with the UI
// element it talks about lifted onto the panel, and the game runs at
// TimeScale; the instruction's own button dismisses it (the default time
// scale returns, the element goes back to its parent) and queues the next.
// Dismissing the last one reports an objective; an empty tutorial reports it
// as soon as it starts. Instructions are shown by QueueID, which runs 1, 2, ...

#include "kit/PFKSettings.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Tamberworks::Survival {

class GameTutorial : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "GameTutorial";

    struct Tutorial {
        int32_t QueueID = 0;
        // The instruction's visuals, with a button among its children.
        engine::Ref<engine::SceneObject> Instruction;
        // The UI element the instruction points at, and its own parent.
        engine::Ref<engine::SceneObject> TargetObject;
        engine::Ref<engine::SceneObject> ParentCache;

        template <class V> void Fields(V& v) {
            v("QueueID", QueueID);
            v("Instruction", Instruction);
            v("TargetObject", TargetObject);
            v("ParentCache", ParentCache);
        }
    };

    float InstructionDelay = 1.0f;
    float TimeScale = Playframe::PFKSettings::GetDefaultTimeScale();
    std::vector<Tutorial> Instructions;
    engine::Ref<engine::SceneObject> TutorialPanel;
    int32_t count = 0;
    engine::WaitGameSeconds Delay{0.0};

    template <class V> void Fields(V& v) {
        v("InstructionDelay", InstructionDelay);
        v("TimeScale", TimeScale);
        v("Instructions", Instructions);
        v("TutorialPanel", TutorialPanel);
        v("count", count);
    }
    static void Methods(engine::MethodTable& m);

    void OnStart() override;

    // Numbers the instructions in list order (an authoring aid).
    void SpecifyIndex();
    void InitializeTutorial();
    void QueueInstruction();
    engine::Routine ShowNextInstruction();
    void ResetParents();
};

} // namespace Tamberworks::Survival
