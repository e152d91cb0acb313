#pragma once
// A boulder: a sphere of diameter 1 pushed in and out by seeded noise and
// flattened at the bottom so it sits on the ground, its normals recomputed
// from the moved faces. Different seeds give differently shaped rocks.

#include "engine/render/Primitives.h"

#include <cstdint>

namespace Tamberworks::World {

engine::Mesh MakeRockMesh(uint32_t seed);

} // namespace Tamberworks::World
