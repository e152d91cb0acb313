#pragma once
// The built-in meshes on the GPU: one vertex array per shape, uploaded once
// (interleaved position, normal, texture coordinate; 32-bit indices). The
// model-matrix attribute is left as a constant attribute for single draws;
// instanced draws get their own vertex array that also reads a per-instance
// matrix buffer.

#include "engine/render/Primitives.h"

#include <epoxy/gl.h>

#include <array>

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
    // A new vertex array drawing `shape` with one mat4 per instance read from
    // `instanceMatrices`; the caller owns (and deletes) it.
    GLuint MakeInstancedArray(engine::MeshShape shape, GLuint instanceMatrices) const;

private:
    void BindVertexLayout(const GpuMesh& mesh) const;
    std::array<GpuMesh, engine::AllMeshShapes.size()> meshes_{};
};

} // namespace desktop
