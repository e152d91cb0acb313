#pragma once
// Rain: thin streaks falling around the camera, drawn as one instanced batch
// by the InstancedMeshDrawer on the same object. The streaks fill a column
// Radius metres around the camera and Height metres tall, and fall at Speed;
// one that reaches the bottom comes back in at the top, so the rain never
// thins out wherever the player walks. A seeded scatter: the same seed falls
// the same way every run.

#include "engine/core/Behaviour.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Tamberworks::World {

class RainFall : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "RainFall";

    int32_t Count = 400;
    float Radius = 14.0f;
    float Height = 12.0f;
    float Speed = 14.0f; // metres per second
    int32_t Seed = 1;

    template <class V> void Fields(V& v) {
        v("Count", Count);
        v("Radius", Radius);
        v("Height", Height);
        v("Speed", Speed);
        v("Seed", Seed);
    }

    void OnStart() override;
    void OnFrame(double dt) override;

private:
    void Place();

    struct Drop {
        float X, Z, Phase;
    };
    std::vector<Drop> drops_;
    double time_ = 0.0;
};

} // namespace Tamberworks::World
