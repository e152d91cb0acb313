#pragma once
// The demo's meadow: scatters Count grass tufts over a rectangle (HalfSize
// either way of its object) into the InstancedMeshDrawer on the same object
// when it is created, each turned and sized at random between MinScale and
// MaxScale and standing on the object's plane. The pattern comes from Seed
// through a hash of its own, not the engine's random numbers, so nothing
// else the demo draws from them shifts. One drawer: one draw, whatever Count.

#include "engine/core/Behaviour.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace game {

class DemoMeadow : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "DemoMeadow";

    int Count = 1000;
    glm::vec2 HalfSize{10.0f, 10.0f}; // metres along x and z
    float MinScale = 0.4f;
    float MaxScale = 0.8f;
    int Seed = 1;

    template <class V> void Fields(V& v) {
        v("Count", Count);
        v("HalfSize", HalfSize);
        v("MinScale", MinScale);
        v("MaxScale", MaxScale);
        v("Seed", Seed);
    }

    void OnCreate() override;
};

} // namespace game
