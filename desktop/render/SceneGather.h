#pragma once
// What the 3D passes draw this frame, gathered from the world once: the
// camera, light and environment in force, the live mesh drawers, the frame's
// queued draws (Graphics::DrawMesh and DrawMeshInstanced) and the canvases in
// the world, each kept when it reaches the camera's view (or, for shadow
// casters, the light's), with their GL resources resolved.
//
// Opaque draws go nearest first; blended ones (meshes with alpha below 1,
// blended materials, canvases in the world) farthest first by distance from
// the eye, and within a blended instanced draw its instances farthest first
// too, so one draw per batch still composites in order. Instanced drawers
// keep their per-instance matrix buffer between frames and upload it again
// only when the list, the shape or the object's placement changes (a blended
// one every frame, for its order); queued instanced draws share one buffer
// filled each frame. A drawer ThinnedByQuality uploads and draws only the
// quality level's share of its instances (the first ones).

#include "desktop/render/MeshBuffers.h"
#include "desktop/render/TextureCache.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Primitives.h"
#include "engine/render/WindSway.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {
class Canvas;
class Graphics;
class World;
class Camera;
class InstancedMeshDrawer;
struct Material;
} // namespace engine

namespace desktop {

// Which program draws a Draw.
enum class Surface {
    Lit,    // the lit mesh shader
    Clouds, // a layered-cloud slice (always blended, both sides)
    Canvas, // a canvas in the world (its quads, both sides)
};

struct Draw {
    Surface Kind = Surface::Lit;
    const GpuMesh* Mesh = nullptr;
    GLuint Array = 0;  // the vertex array to bind
    int Instances = 0; // 0: a single draw with Model as its matrix
    // A queued instanced draw reads its matrices from this buffer at this byte offset.
    GLuint InstanceBuffer = 0;
    size_t InstanceOffset = 0;
    glm::mat4 Model{1.0f};
    glm::vec4 Color{1.0f};
    glm::vec2 Tiling{1.0f};
    GLuint Texture = 0;
    bool CastShadows = true;
    engine::WindSway Sway = engine::WindSway::None;
    const engine::Material* Look = nullptr; // a queued draw's material values, for its shader
    int CanvasIndex = -1;                   // into FrameScene::Canvases
    glm::vec3 Centre{0.0f};                 // bounding sphere in world space
    float Radius = 0.0f;
    float Distance = 0.0f; // from the camera, for ordering
};

struct FrameScene {
    bool HasCamera = false;
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Eye{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::mat3 CameraRotation{1.0f};
    glm::vec2 TanHalf{1.0f};
    float Far = 500.0f;
    float Time = 0.0f; // game seconds, for what the shaders animate (wind, drifting clouds)

    bool HasLight = false;
    bool LightShadows = false;
    glm::vec3 LightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 LightColor{0.0f};

    engine::EnvironmentSettings Environment;
    const engine::Graphics* Drawing = nullptr; // the world's shared shader values

    std::vector<Draw> Opaque;                    // visible, nearest first
    std::vector<Draw> Transparent;               // visible, farthest first
    std::vector<Draw> Casters;                   // every shadow caster, culled later against the light
    std::vector<const engine::Canvas*> Canvases; // the canvases in the world, gathered this frame
};

class SceneGather {
public:
    SceneGather(MeshBuffers& meshes, TextureCache& textures) : meshes_(meshes), textures_(textures) {}
    ~SceneGather();
    SceneGather(const SceneGather&) = delete;
    SceneGather& operator=(const SceneGather&) = delete;

    // Fills `scene` (its lists are reused, so steady frames do not allocate);
    // `time` is the frame's game time in seconds.
    void Gather(const engine::World& world, float aspect, float time, FrameScene& scene);

private:
    struct InstanceBuffer {
        GLuint Array = 0;
        GLuint Matrices = 0;
        size_t Capacity = 0; // instances the buffer holds
        int Count = 0;
        uint64_t Revision = ~uint64_t{0};
        engine::MeshShape Shape = engine::MeshShape::Box;
        uint64_t Generated = 0; // the GeneratedId of a mesh made by code, 0 for Shape
        glm::mat4 World{0.0f};
        bool Ordered = false; // uploaded farthest first for some eye, which moves
        glm::vec3 Centre{0.0f};
        float Radius = 0.0f;
        uint64_t SeenFrame = 0;
    };
    InstanceBuffer& Refresh(const engine::InstancedMeshDrawer& renderer, const glm::vec3& eye,
                            float detailShare);
    // The GPU mesh a drawer shows: its mesh made by code, else its built-in shape.
    template <class Drawer> const GpuMesh& MeshOf(const Drawer& drawer) {
        return drawer.Generated ? meshes_.Get(*drawer.Generated) : meshes_.Get(drawer.Shape);
    }
    void Release(InstanceBuffer& buffer);
    void Add(const engine::Frustum& view, FrameScene& scene, Draw& draw);
    void GatherDrawers(const engine::World& world, const engine::Frustum& view, float detailShare,
                       FrameScene& scene);
    void GatherQueued(const engine::Graphics& graphics, const engine::Frustum& view, FrameScene& scene);
    void GatherCanvases(const engine::World& world, const engine::Frustum& view, FrameScene& scene);
    // A vertex array reading `shape` and the shared per-frame instance buffer.
    GLuint StreamArray(engine::MeshShape shape);

    MeshBuffers& meshes_;
    TextureCache& textures_;
    std::unordered_map<uint64_t, InstanceBuffer> instances_; // by renderer ObjectId
    std::vector<glm::mat4> scratch_;
    // Queued instanced draws' matrices, one after another, uploaded once a frame.
    std::vector<glm::mat4> stream_;
    GLuint streamBuffer_ = 0;
    size_t streamCapacity_ = 0;
    std::array<GLuint, engine::AllMeshShapes.size()> streamArrays_{};
    uint64_t frame_ = 0;
};

// Orders placements farthest first from `eye`, by their translations.
void OrderFarthestFirst(std::span<glm::mat4> placements, const glm::vec3& eye);

} // namespace desktop
