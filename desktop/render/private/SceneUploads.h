#pragma once
// The GL side of a frame's 3D items: each drawer's instance batch in a
// matrix buffer of its own, uploaded again only when the frame says its
// placements changed (RenderFrame.h: InstanceBatch::Revision), and freed
// when its drawer leaves the frame; the queued instanced draws' placements
// in one buffer filled each frame. Resolve gives an item's mesh, vertex
// array and instance count.

#include "desktop/render/Renderer.h"
#include "desktop/render/private/MeshBuffers.h"
#include "engine/render/RenderFrame.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace desktop {

struct GlDraw {
    const GpuMesh* Mesh = nullptr;
    GLuint Array = 0;  // the vertex array to bind
    int Instances = 0; // 0: a single draw with the item's Model as its matrix
    // A queued instanced draw reads its matrices from this buffer at this byte offset.
    GLuint InstanceBuffer = 0;
    size_t InstanceOffset = 0;
};

class SceneUploads {
public:
    explicit SceneUploads(MeshBuffers& meshes) : meshes_(meshes) {}
    ~SceneUploads();
    SceneUploads(const SceneUploads&) = delete;
    SceneUploads& operator=(const SceneUploads&) = delete;

    // Brings the buffers up to the frame's batches.
    void Upload(const engine::RenderFrame& frame);
    // Valid for the frame last uploaded.
    GlDraw Resolve(const engine::DrawItem& item);

private:
    struct DrawerBuffer {
        GLuint Array = 0;
        GLuint Matrices = 0;
        size_t Capacity = 0; // instances the buffer holds
        int Count = 0;
        uint64_t Revision = 0;
        const GpuMesh* Mesh = nullptr;
        uint64_t SeenFrame = 0;
    };
    const GpuMesh& MeshOf(engine::MeshShape shape, const engine::Mesh* generated) {
        return generated ? meshes_.Get(*generated) : meshes_.Get(shape);
    }
    void Refresh(DrawerBuffer& buffer, const engine::InstanceBatch& batch);
    static void Release(DrawerBuffer& buffer);
    // A vertex array reading `shape` and the shared per-frame instance buffer.
    GLuint StreamArray(engine::MeshShape shape);

    MeshBuffers& meshes_;
    std::unordered_map<uint64_t, DrawerBuffer> drawers_; // by drawer object id
    std::vector<GlDraw> batches_;                        // the frame's, by batch index
    GLuint streamBuffer_ = 0;
    size_t streamCapacity_ = 0;
    std::array<GLuint, engine::AllMeshShapes.size()> streamArrays_{};
    uint64_t frame_ = 0;
};

} // namespace desktop
