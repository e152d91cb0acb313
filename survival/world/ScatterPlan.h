#pragma once
// Where the world's trees, rocks and grass stand: a seeded scatter of
// instances over a ring around the centre, kept apart by a minimum spacing
// and out of the clear spots (paths, camps, goals) that levels need free,
// each set on the ground by a height function.

#include "engine/render/InstancedMeshDrawer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Tamberworks::World {

struct ClearSpot {
    float X = 0.0f, Z = 0.0f, Radius = 1.0f;

    template <class V> void Fields(V& v) {
        v("X", X);
        v("Z", Z);
        v("Radius", Radius);
    }
};

struct ScatterRule {
    uint32_t Seed = 1;
    int Count = 50;
    float InnerRadius = 0.0f;
    float OuterRadius = 50.0f;
    float MinScale = 0.8f;
    float MaxScale = 1.2f;
    float MinSpacing = 1.0f; // between instance centres
    std::vector<ClearSpot> ClearSpots;

    template <class V> void Fields(V& v) {
        v("Seed", Seed);
        v("Count", Count);
        v("InnerRadius", InnerRadius);
        v("OuterRadius", OuterRadius);
        v("MinScale", MinScale);
        v("MaxScale", MaxScale);
        v("MinSpacing", MinSpacing);
        v("ClearSpots", ClearSpots);
    }
};

// Ground height at (x, z); none: level ground at 0.
using HeightAt = std::function<float(float x, float z)>;

// Up to Count instances (fewer when the ring is too crowded to keep the
// spacing); Count is capped at 20000. Each instance's Position.y is the
// ground height there plus `lift` times its scale.
std::vector<engine::MeshInstance> ScatterInstances(const ScatterRule& rule, const HeightAt& height,
                                                   float lift = 0.0f);

} // namespace Tamberworks::World
