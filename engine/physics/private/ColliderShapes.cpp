/*
 * Turns a collider's fields and its object's world scale into a Bullet shape with a local offset,
 * or into an empty result when a value cannot be used. Each value is checked before the shape that
 * needs it is made, and a failed check leaves through Refuse, which logs the object and field.
 * Scale is baked into the dimensions or vertices here, so a change of scale needs a new build.
 */
#include "engine/physics/private/ColliderShapes.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/private/ColliderMeshes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returning nullopt_t lets a caller log the problem and give back the empty optional in one return
// statement.
std::nullopt_t Refuse(const Collider& collider, std::string_view field, std::string_view problem) {
    Log::Error(fmt::format("Collider on '{}': {} {}; the collider stays out of the physics world",
                           collider.Owner().Path(), field, problem));
    return std::nullopt;
}

std::string Vec(const glm::vec3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

// Bullet reads the mesh through pointers and makes no copy, so the scaled vertices, the indices
// and the array object are stored in `built` and must live as long as the shape.
std::unique_ptr<btCollisionShape> TriangleMeshShape(const Mesh& mesh, const glm::vec3& scale,
                                                    BuiltShape& built) {
    built.Vertices.reserve(mesh.Positions.size() * 3);
    for (const glm::vec3& p : mesh.Positions) {
        built.Vertices.push_back(p.x * scale.x);
        built.Vertices.push_back(p.y * scale.y);
        built.Vertices.push_back(p.z * scale.z);
    }
    built.Indices.assign(mesh.Indices.begin(), mesh.Indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
    // From here on neither buffer may grow or be refilled, since the part holds raw pointers into
    // both.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(built.Indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh.Positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(built.Vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    built.MeshArrays = std::make_unique<btTriangleIndexVertexArray>();
    built.MeshArrays->addIndexedMesh(part, PHY_INTEGER);
    // The constructor builds the bounding tree from the vertices, so they must be complete by now;
    // `true` asks for quantized tree bounds.
    return std::make_unique<btBvhTriangleMeshShape>(built.MeshArrays.get(), true);
}

} // namespace

std::optional<BuiltShape> BuildColliderShape(const Collider& collider, const glm::vec3& worldScale) {
    if (!Finite(collider.Offset()))
        return Refuse(collider, "Offset", Vec(collider.Offset()) + " is not finite");
    // Only the magnitude sizes the shape: (-2, 1, 1) counts as (2, 1, 1).
    const glm::vec3 scale = glm::abs(worldScale);
    if (!Finite(scale) || scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f)
        return Refuse(collider, "scale", Vec(worldScale) + " must be finite and not 0 on any axis");

    BuiltShape built;
    switch (collider.Shape()) {
    case ColliderShape::Box: {
        const glm::vec3 size = collider.Size();
        if (!Finite(size) || !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f))
            return Refuse(collider, "Size", Vec(size) + " must be above 0 on every axis");
        // Bullet takes half extents: size 2 at scale 3 gives 3.
        const glm::vec3 half = size * scale * 0.5f;
        built.Shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
        break;
    }
    case ColliderShape::Sphere: {
        const float radius = collider.Radius();
        if (!(std::isfinite(radius) && radius > 0.0f))
            return Refuse(collider, "Radius", fmt::format("{} must be above 0", radius));
        // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) gives
        // 1.5.
        built.Shape = std::make_unique<btSphereShape>(radius * std::max({scale.x, scale.y, scale.z}));
        break;
    }
    case ColliderShape::Capsule: {
        const float radius = collider.Radius();
        const float height = collider.Height();
        if (!(std::isfinite(radius) && radius > 0.0f))
            return Refuse(collider, "Radius", fmt::format("{} must be above 0", radius));
        if (!(std::isfinite(height) && height > 0.0f))
            return Refuse(collider, "Height", fmt::format("{} must be above 0", height));
        // Height runs end to end; a capsule shorter than its width is a sphere.
        const float r = radius * std::max(scale.x, scale.z);
        const float h = height * scale.y;
        // Bullet's height is the distance between the cap centres, so both radii come off: height
        // 2 with radius 0.5 leaves 1.
        built.Shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
        break;
    }
    case ColliderShape::Mesh: {
        const Mesh* mesh = FindColliderMesh(collider.MeshName());
        if (!mesh) {
            return Refuse(
                collider, "Mesh",
                fmt::format("'{}' names no mesh (meshes: {})", collider.MeshName(), ColliderMeshNames()));
        }
        built.Shape = TriangleMeshShape(*mesh, scale, built);
        break;
    }
    default:
        return Refuse(collider, "Shape",
                      fmt::format("{} is not a shape", static_cast<int>(collider.Shape())));
    }
    // The signed scale is used here, so a mirrored object also mirrors its offset: 1 at scale -2
    // lands at -2.
    const glm::vec3 offset = collider.Offset() * worldScale;
    built.Local.setIdentity();
    built.Local.setOrigin(btVector3(offset.x, offset.y, offset.z));
    return built;
}

} // namespace engine
