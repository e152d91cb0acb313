#pragma once
// The built-in meshes on the GPU: one vertex array per shape, uploaded once
// (interleaved position, normal, texture coordinate; 32-bit indices). The
// model-matrix attribute is left as a constant attribute for single draws;
// instanced draws get their own vertex array that also reads a per-instance
// matrix buffer.

#include "engine/render/Primitives.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace desktop {

struct GpuMesh {
    GLuint Array = 0;
    GLuint Vertices = 0;
    GLuint Indices = 0;
    GLsizei IndexCount = 0;
    int Triangles = 0;
};

class MeshBuffers {
public:
    MeshBuffers() = default;
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    void Upload();
    const GpuMesh& Get(engine::MeshShape shape) const;
    // A mesh made by code, uploaded on first use and kept by its GeneratedId
    // (meshes are made at load time, so the upload lands in the first frame).
    const GpuMesh& Get(const engine::Mesh& generated);
    // A new vertex array drawing `mesh` with one mat4 per instance read from
    // `instanceMatrices`; the caller owns (and deletes) it.
    GLuint MakeInstancedArray(const GpuMesh& mesh, GLuint instanceMatrices) const;
    GLuint MakeInstancedArray(engine::MeshShape shape, GLuint instanceMatrices) const {
        return MakeInstancedArray(Get(shape), instanceMatrices);
    }

private:
    void BindVertexLayout(const GpuMesh& mesh) const;
    void UploadMesh(const engine::Mesh& source, GpuMesh& mesh) const;
    static void Release(GpuMesh& mesh);
    std::array<GpuMesh, engine::AllMeshShapes.size()> meshes_{};
    std::unordered_map<uint64_t, GpuMesh> generated_;
};

} // namespace desktop
