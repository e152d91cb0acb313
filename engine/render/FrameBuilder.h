#pragma once
// Fills a RenderFrame from the world, once per frame in the render phase:
// the first live camera, light and environment, the live mesh drawers, the
// frame's queued draws (Graphics::DrawMesh, DrawMeshInstanced), the canvases
// in the world and the screen's UI. It culls (by bounding sphere, against the
// view and, for shadow casters, the light's volume), orders (RenderFrame.h)
// and batches; the graphics level thins detail batches (a drawer
// ThinnedByQuality keeps only the level's share of its instances, the first
// ones) and decides shadows and the 3D view's resolution.
//
// The scene is walked once for every kind it draws. A drawer's world-space
// placements are kept between frames and worked out again only when its
// list, mesh, placement or the level's share changes (a blended one every
// frame, for its order); the frame's storage is reused, so steady frames do
// not allocate.

#include "engine/core/Screen.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Camera;
class Environment;
class Frustum;
class InstancedMeshDrawer;
class Light;
class MeshDrawer;
class World;

class FrameBuilder {
public:
    // The frame for a drawable `size` pixels; valid until the next Build.
    const RenderFrame& Build(const World& world, Screen size);
    const RenderFrame& Frame() const { return frame_; }

private:
    struct KeptPlacements {
        std::vector<glm::mat4> Placements;
        uint64_t Revision = 0; // ours, handed to the backend
        uint64_t ListRevision = ~uint64_t{0};
        const Mesh* Generated = nullptr;
        MeshShape Shape = MeshShape::Box;
        glm::mat4 Placement{0.0f};
        int Total = -1;
        float Share = -1.0f;
        glm::vec3 Centre{0.0f};
        float Radius = 0.0f;
        uint64_t SeenFrame = 0;
    };
    void Collect(const World& world);
    void SetCamera(const Camera& camera);
    void Add(const Frustum& view, const Frustum* shadow, DrawItem& item);
    void AddDrawers(const Frustum& view, const Frustum* shadow);
    void AddQueued(const Graphics& graphics, const Frustum& view, const Frustum* shadow);
    void AddCanvases(const Frustum& view, const Frustum* shadow);
    const KeptPlacements& Refresh(const InstancedMeshDrawer& drawer);

    RenderFrame frame_;
    // What the one walk of the scene found, kept for their storage.
    const Camera* camera_ = nullptr;
    const Light* light_ = nullptr;
    const Environment* environment_ = nullptr;
    std::vector<const MeshDrawer*> drawers_;
    std::vector<const InstancedMeshDrawer*> batches_;
    std::vector<const Canvas*> canvases_;
    std::unordered_map<uint64_t, KeptPlacements> kept_; // by drawer object id
    uint64_t frames_ = 0;
    uint64_t revisions_ = 0;
};

// Orders placements farthest first from `eye`, by their translations.
void OrderFarthestFirst(std::span<glm::mat4> placements, const glm::vec3& eye);

} // namespace engine
