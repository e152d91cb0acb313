#pragma once
// The two parts of a pine, drawn as two instanced batches that share one
// scatter: a slim trunk 2.4 m tall standing on y = 0, and a crown of three
// stacked cones from 1.2 m up to 6 m. Separate meshes because the trunk is
// bark-brown and still while the crown is green and sways.

#include "engine/render/Primitives.h"

namespace Tamberworks::World {

engine::Mesh MakeTrunkMesh();
engine::Mesh MakeCrownMesh();

} // namespace Tamberworks::World
