#pragma once
// The triangle meshes a mesh collider can name. Today these are the built-in
// shapes of engine/render/Primitives ("Plane", "Box", "Sphere", "Cylinder",
// "Cone"); meshes loaded from resource files are to join here, behind the
// same lookup, so colliders need not change.

#include "engine/render/Primitives.h"

#include <string>
#include <string_view>

namespace engine {

// The mesh of that name, or none.
const Mesh* FindColliderMesh(std::string_view name);
// "Plane, Box, ..." for messages.
std::string ColliderMeshNames();

} // namespace engine
