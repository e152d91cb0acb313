#pragma once
// The win panel's stars and coin breakdown, "Level reward 10 + time bonus
// 20 = 30": drawn from what the level controller actually paid, so the
// panel and the balance cannot disagree. Lit stars take LitColor, the rest
// DimColor; it sits on the rewards panel and updates while that is shown.

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Tamberworks::Survival {

class RewardStarsView : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "RewardStarsView";

    std::vector<engine::Ref<engine::Image>> Stars;
    engine::Ref<engine::TextLabel> Breakdown;
    glm::vec4 LitColor{1.0f, 0.82f, 0.2f, 1.0f};
    glm::vec4 DimColor{0.3f, 0.3f, 0.32f, 0.8f};
    // How many stars are lit now.
    int32_t ShownStars = 0;

    template <class V> void Fields(V& v) {
        v("Stars", Stars);
        v("Breakdown", Breakdown);
        v("LitColor", LitColor);
        v("DimColor", DimColor);
        v("ShownStars", ShownStars);
    }

    // Drawn as the panel comes up, so its first frame already shows the stars.
    void OnActivated() override { Refresh(); }
    void OnFrame(double) override { Refresh(); }

private:
    void Refresh();
};

} // namespace Tamberworks::Survival
