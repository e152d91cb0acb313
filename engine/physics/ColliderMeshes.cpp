/*
 * Resolves a collider's mesh name to one of the MeshShape meshes, and lists the names separated by
 * commas.
 */
#include "engine/physics/ColliderMeshes.h"

namespace engine {

const Mesh* FindColliderMesh(std::string_view name) {
    MeshShape shape{};
    // Empty and unknown names both give null.
    if (name.empty() || !ReadEnumName(shape, name)) return nullptr;
    return &GetMesh(shape);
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
