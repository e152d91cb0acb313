#pragma once
// Counts on an objective that gathers things: while the objective line
// shows Instruction (the objective is the current one), it shows the
// played character's gathered count of each Needed kind after it,
// "Build a fire: Wood 1/3, Stone 0/2". Once the controller shows another
// objective it leaves the line alone.

#include "survival/InventoryItem.h"

#include "engine/core/Behaviour.h"
#include "engine/ui/TextLabel.h"

#include <string>
#include <vector>

namespace Tamberworks::Survival {

class ObjectiveProgress : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ObjectiveProgress";

    engine::Ref<engine::TextLabel> ObjectiveText;
    std::string Instruction;
    std::vector<InventoryItem> Needed; // kind and count to gather

    template <class V> void Fields(V& v) {
        v("ObjectiveText", ObjectiveText);
        v("Instruction", Instruction);
        v("Needed", Needed);
    }

    void OnFrame(double dt) override;

    // The line for these gathered counts.
    std::string Line() const;
};

} // namespace Tamberworks::Survival
