#pragma once
// What the 3D passes draw this frame, gathered from the world once: the
// camera, light and environment in force, and the live mesh renderers that
// reach the camera's view (or, for shadow casters, the light's), with their
// GL resources resolved. Instanced renderers keep their per-instance matrix
// buffer between frames and upload it again only when the list, the shape or
// the object's placement changes.

#include "desktop/render/MeshBuffers.h"
#include "desktop/render/TextureCache.h"
#include "engine/render/Environment.h"
#include "engine/render/Frustum.h"
#include "engine/render/Primitives.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Graphics;
class World;
class Camera;
class InstancedMeshDrawer;
} // namespace engine

namespace desktop {

struct Draw {
    const GpuMesh* Mesh = nullptr;
    GLuint Array = 0;  // the vertex array to bind
    int Instances = 0; // 0: a single draw with Model as its matrix
    glm::mat4 Model{1.0f};
    glm::vec4 Color{1.0f};
    glm::vec2 Tiling{1.0f};
    GLuint Texture = 0;
    bool CastShadows = true;
    glm::vec3 Centre{0.0f}; // bounding sphere in world space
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

    bool HasLight = false;
    bool LightShadows = false;
    glm::vec3 LightDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 LightColor{0.0f};

    engine::EnvironmentSettings Environment;
    const engine::Graphics* Drawing = nullptr; // the world's shared shader values

    std::vector<Draw> Opaque;      // visible, nearest first
    std::vector<Draw> Transparent; // visible, farthest first
    std::vector<Draw> Casters;     // every shadow caster, culled later against the light
};

class SceneGather {
public:
    SceneGather(MeshBuffers& meshes, TextureCache& textures) : meshes_(meshes), textures_(textures) {}
    ~SceneGather();
    SceneGather(const SceneGather&) = delete;
    SceneGather& operator=(const SceneGather&) = delete;

    // Fills `scene` (its lists are reused, so steady frames do not allocate).
    void Gather(const engine::World& world, float aspect, FrameScene& scene);

private:
    struct InstanceBuffer {
        GLuint Array = 0;
        GLuint Matrices = 0;
        size_t Capacity = 0; // instances the buffer holds
        int Count = 0;
        uint64_t Revision = ~uint64_t{0};
        engine::MeshShape Shape = engine::MeshShape::Box;
        glm::mat4 World{0.0f};
        glm::vec3 Centre{0.0f};
        float Radius = 0.0f;
        uint64_t SeenFrame = 0;
    };
    InstanceBuffer& Refresh(const engine::InstancedMeshDrawer& renderer);
    void Release(InstanceBuffer& buffer);
    void Add(const engine::Frustum& view, FrameScene& scene, Draw& draw);

    MeshBuffers& meshes_;
    TextureCache& textures_;
    std::unordered_map<uint64_t, InstanceBuffer> instances_; // by renderer ObjectId
    std::vector<glm::mat4> scratch_;
    uint64_t frame_ = 0;
};

} // namespace desktop
