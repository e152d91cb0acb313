/*
 * Resolves a mesh collider's name to a built-in mesh through the MeshShape enum, and lists the
 * accepted names for error messages.
 */
#include "engine/physics/private/ColliderMeshes.h"

namespace engine {

const Mesh* FindColliderMesh(std::string_view name) {
    const auto shape = EnumFromName<MeshShape>(name);
    return shape ? &GetMesh(*shape) : nullptr;
}

std::string ColliderMeshNames() {
    std::string names;
    for (MeshShape shape : AllMeshShapes) {
        if (!names.empty()) names += ", ";
        names += MeshShapeName(shape);
    }
    return names;
}

} // namespace engine
