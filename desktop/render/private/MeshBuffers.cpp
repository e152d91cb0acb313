/*
 * Turns engine meshes into GL buffers and vertex arrays and hands out references to them. Upload
 * fills a fixed table indexed by shape and must run before a shape can be drawn, while code-made
 * meshes enter a map on first lookup. Plain and instanced arrays share BindVertexLayout, so both
 * read the same buffers in the same way.
 */
#include "desktop/render/private/MeshBuffers.h"

#include "desktop/render/Shaders.h"
#include "desktop/render/private/GlProgram.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace desktop {
namespace {

// Eight floats, so a 32-byte stride with the normal at byte 12 and the texture coordinate at byte
// 24.
struct Vertex {
    float Position[3];
    float Normal[3];
    float Uv[2];
};

} // namespace

void MeshBuffers::Release(GpuMesh& mesh) {
    if (mesh.Array) glDeleteVertexArrays(1, &mesh.Array);
    if (mesh.Vertices) glDeleteBuffers(1, &mesh.Vertices);
    if (mesh.Indices) glDeleteBuffers(1, &mesh.Indices);
    mesh = GpuMesh{};
}

MeshBuffers::~MeshBuffers() {
    for (GpuMesh& mesh : meshes_)
        Release(mesh);
    for (auto& [id, mesh] : generated_)
        Release(mesh);
}

void MeshBuffers::Upload() {
    for (engine::MeshShape shape : engine::AllMeshShapes)
        UploadMesh(engine::GetMesh(shape), meshes_[static_cast<size_t>(shape)]);
}

// The reference stays valid as more meshes arrive, since unordered_map does not move its elements.
// The id alone decides a hit, so new contents under a known id are not uploaded.
const GpuMesh& MeshBuffers::Get(const engine::Mesh& generated) {
    if (auto it = generated_.find(generated.GeneratedId); it != generated_.end()) return it->second;
    GpuMesh& mesh = generated_[generated.GeneratedId];
    UploadMesh(generated, mesh);
    return mesh;
}

// Normals and Uvs are read by position index, so both must be at least as long as Positions.
void MeshBuffers::UploadMesh(const engine::Mesh& source, GpuMesh& mesh) const {
    std::vector<Vertex> vertices(source.Positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const auto& p = source.Positions[i];
        const auto& n = source.Normals[i];
        const auto& t = source.Uvs[i];
        vertices[i] = Vertex{{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}};
    }
    glGenBuffers(1, &mesh.Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.Indices);
    mesh.IndexCount = static_cast<GLsizei>(source.Indices.size());
    mesh.Triangles = static_cast<int>(source.TriangleCount());

    glGenVertexArrays(1, &mesh.Array);
    glBindVertexArray(mesh.Array);
    // This also binds the index buffer, which the vertex array records and the glBufferData below
    // fills, so the array must already be bound.
    BindVertexLayout(mesh);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.Indices.size() * sizeof(uint32_t)),
                 source.Indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void MeshBuffers::BindVertexLayout(const GpuMesh& mesh) const {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.Vertices);
    VertexAttribute(attribute::Position, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, Position));
    VertexAttribute(attribute::Normal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, Normal));
    VertexAttribute(attribute::Uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offsetof(Vertex, Uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices);
}

// A value outside the table falls back to the box instead of reading past the end.
const GpuMesh& MeshBuffers::Get(engine::MeshShape shape) const {
    const auto index = static_cast<size_t>(shape);
    return meshes_[index < meshes_.size() ? index : static_cast<size_t>(engine::MeshShape::Box)];
}

GLuint MeshBuffers::MakeInstancedArray(const GpuMesh& mesh, GLuint instanceMatrices) const {
    GLuint array = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    BindVertexLayout(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, instanceMatrices);
    for (unsigned column = 0; column < 4; ++column) {
        VertexAttribute(attribute::Model + column, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                        sizeof(glm::vec4) * column);
        // A mat4 takes four consecutive locations, at bytes 0, 16, 32 and 48 of each 64-byte
        // matrix; divisor 1 advances them per instance, not per vertex.
        glVertexAttribDivisor(attribute::Model + column, 1);
    }
    glBindVertexArray(0);
    return array;
}

} // namespace desktop
