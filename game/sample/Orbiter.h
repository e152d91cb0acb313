#pragma once
// Sample scene behaviour: circles its object around `Centre` at `Speed`
// degrees per second of game time.

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

namespace game {

class Orbiter : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Orbiter";

    glm::vec3 Centre{0.0f};
    float Radius = 2.0f;
    float Speed = 90.0f;

    template <class V> void Fields(V& v) {
        v("Centre", Centre);
        v("Radius", Radius);
        v("Speed", Speed);
    }

    void OnFrame(double dt) override;

private:
    float angle_ = 0.0f;
};

} // namespace game
