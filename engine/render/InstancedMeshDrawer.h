#pragma once
// Many copies of one built-in mesh (trees, rocks, grass tufts) drawn together
// in a single instanced draw. Each instance is placed relative to the
// renderer's object: a position, a turn about the object's up axis (yaw, in
// degrees) and a uniform scale. In scene files:
//
//     "Instances": [ {"Position": [3, 0, 4], "Yaw": 30, "Scale": 1.5}, {"Position": [-2, 0, 7]} ]
//
// The list is changed through SetInstances / AddInstance / ClearInstances so
// the renderer knows when to upload it again (Revision changes); the
// object's own transform may move freely. A blended batch (alpha below 1) is
// still one draw, its instances ordered farthest first for the camera each
// frame. Sway bends every instance in the wind (WindSway.h). A batch marked
// ThinnedByQuality is detail (grass) that lower graphics levels thin out: only
// the first share of its instances (Graphics.h, QualityProfile::DetailShare)
// is drawn, still as one draw, so a list scattered in random order thins evenly.

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Primitives.h"
#include "engine/render/WindSway.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct MeshInstance {
    glm::vec3 Position{0.0f};
    float Yaw = 0.0f; // degrees about the object's up axis
    float Scale = 1.0f;

    // The instance's placement within its renderer's object.
    glm::mat4 LocalMatrix() const;

    template <class V> void Fields(V& v) {
        v("Position", Position);
        v("Yaw", Yaw);
        v("Scale", Scale);
    }
};

class InstancedMeshDrawer : public Behaviour {
public:
    static constexpr const char* TypeName = "InstancedMeshDrawer";

    MeshShape Shape = MeshShape::Box;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<const engine::Texture> Texture;
    glm::vec2 Tiling{1.0f, 1.0f};
    bool CastShadows = true;
    WindSway Sway = WindSway::None;
    bool ThinnedByQuality = false;
    // A mesh made by code (ShareGeneratedMesh) drawn instead of Shape; set by
    // behaviours at load time, never read from scene files.
    std::shared_ptr<const Mesh> Generated;
    const Mesh& DrawnMesh() const { return Generated ? *Generated : GetMesh(Shape); }

    const std::vector<MeshInstance>& Instances() const { return instances_; }
    void SetInstances(std::vector<MeshInstance> instances);
    void AddInstance(const MeshInstance& instance);
    void ClearInstances();
    // Changes whenever the list does.
    uint64_t Revision() const { return revision_; }

    // The instances' placements within the object (LocalMatrix of each), in order.
    void LocalMatrices(std::vector<glm::mat4>& out) const;
    // Centre and radius, in the object's space, of a sphere holding every
    // instance's mesh; radius 0 with no instances.
    void LocalBounds(glm::vec3& centre, float& radius) const;

    template <class V> void Fields(V& v) {
        v("Shape", Shape);
        v("Color", Color);
        v("Texture", Texture);
        v("Tiling", Tiling);
        v("CastShadows", CastShadows);
        v("Sway", Sway);
        v("ThinnedByQuality", ThinnedByQuality);
        v("Instances", instances_);
    }

private:
    std::vector<MeshInstance> instances_;
    uint64_t revision_ = 0;
};

} // namespace engine
