#pragma once
// The ground of the gameplay world as a height field: a nearly level
// clearing (where the player walks on a flat collider, so its bumps stay
// within a few centimetres) rising into noisy hills beyond it, with a
// shallow lake basin. MakeTerrainMesh turns it into a grid mesh centred on
// the origin, texture coordinates running 0..Tiles across it.

#include "engine/render/Primitives.h"

#include <cstdint>

namespace Tamberworks::World {

struct TerrainShape {
    uint32_t Seed = 1;
    float Size = 160.0f;          // side of the square, metres
    int Resolution = 96;          // grid cells along a side
    float ClearingRadius = 24.0f; // level within this distance of the centre
    float RampWidth = 20.0f;      // from the clearing's edge up to full hill height
    float HillHeight = 14.0f;     // highest hills
    float LakeX = 30.0f, LakeZ = 26.0f, LakeRadius = 12.0f, LakeDepth = 2.5f;
    float Tiles = 24.0f; // texture repeats across the whole terrain

    template <class V> void Fields(V& v) {
        v("Seed", Seed);
        v("Size", Size);
        v("Resolution", Resolution);
        v("ClearingRadius", ClearingRadius);
        v("RampWidth", RampWidth);
        v("HillHeight", HillHeight);
        v("LakeX", LakeX);
        v("LakeZ", LakeZ);
        v("LakeRadius", LakeRadius);
        v("LakeDepth", LakeDepth);
        v("Tiles", Tiles);
    }
};

// The most a point inside the clearing (away from the lake) rises or sinks.
inline constexpr float ClearingBumps = 0.04f;

// Height of the ground at (x, z) in the terrain's own space.
float TerrainHeight(const TerrainShape& shape, float x, float z);

// The grid mesh; Resolution is clamped to 2..512 cells.
engine::Mesh MakeTerrainMesh(const TerrainShape& shape);

} // namespace Tamberworks::World
