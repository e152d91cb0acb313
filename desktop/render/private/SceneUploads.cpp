/*
 * Turns a frame's instance batches into draw records a pass can issue. Upload must run before any
 * Resolve of that frame: it builds one record per batch, in batch order, so an item's batch index
 * finds its record. Keyed batches go through Refresh to a buffer kept between frames, while
 * keyless ones share the stream buffer. The frame counter, stamped on each keyed buffer in use,
 * shows which to free.
 */
#include "desktop/render/private/SceneUploads.h"

#include <algorithm>

namespace desktop {

// Deletes GL objects, so the GL context must still be current.
SceneUploads::~SceneUploads() {
    for (auto& [id, buffer] : drawers_)
        Release(buffer);
    for (GLuint array : streamArrays_)
        if (array) glDeleteVertexArrays(1, &array);
    if (streamBuffer_) glDeleteBuffers(1, &streamBuffer_);
}

void SceneUploads::Release(DrawerBuffer& buffer) {
    if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
    if (buffer.Matrices) glDeleteBuffers(1, &buffer.Matrices);
    buffer.Array = buffer.Matrices = 0;
}

void SceneUploads::Refresh(DrawerBuffer& buffer, const engine::InstanceBatch& batch) {
    // Stamped before the early return, or an unchanged drawer would look gone and be freed at the
    // end of Upload.
    buffer.SeenFrame = frame_;
    const GpuMesh& mesh = MeshOf(batch.Shape, batch.Generated);
    // The mesh is compared as well as the revision, because the vertex array is tied to one mesh's
    // buffers.
    if (buffer.Array && buffer.Revision == batch.Revision && buffer.Mesh == &mesh) return;
    const std::span<const glm::mat4> placements = batch.Placements;
    if (!buffer.Matrices) glGenBuffers(1, &buffer.Matrices);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Matrices);
    // The missing-array test covers a new drawer with no placements: 0 > 0 is false, yet a store
    // of one matrix is still allocated. Growing keeps the buffer's name, so an existing vertex
    // array stays valid.
    if (placements.size() > buffer.Capacity || !buffer.Array) {
        buffer.Capacity = std::max<size_t>(placements.size(), 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Capacity * sizeof(glm::mat4)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!placements.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(placements.size() * sizeof(glm::mat4)),
                        placements.data());
    if (!buffer.Array || buffer.Mesh != &mesh) {
        if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
        buffer.Array = meshes_.MakeInstancedArray(mesh, buffer.Matrices);
    }
    buffer.Mesh = &mesh;
    buffer.Revision = batch.Revision;
    buffer.Count = static_cast<int>(placements.size());
}

GLuint SceneUploads::StreamArray(engine::MeshShape shape) {
    GLuint& array = streamArrays_[static_cast<size_t>(shape) % streamArrays_.size()];
    // Built once per shape and kept; it refers to the stream buffer by name, so Upload can replace
    // the store later without rebuilding it.
    if (!array) array = meshes_.MakeInstancedArray(shape, streamBuffer_);
    return array;
}

void SceneUploads::Upload(const engine::RenderFrame& frame) {
    ++frame_;
    batches_.clear();
    if (!frame.Streamed.empty() && !streamBuffer_) glGenBuffers(1, &streamBuffer_);
    for (const engine::InstanceBatch& batch : frame.Batches) {
        GlDraw& draw = batches_.emplace_back();
        draw.Mesh = &MeshOf(batch.Shape, batch.Generated);
        draw.Instances = static_cast<int>(batch.Placements.size());
        if (batch.Key != 0) {
            DrawerBuffer& buffer = drawers_[batch.Key];
            Refresh(buffer, batch);
            draw.Array = buffer.Array;
        } else {
            draw.Array = StreamArray(batch.Shape);
            draw.InstanceBuffer = streamBuffer_;
            // In bytes: a batch starting at streamed matrix 10 gets 10 * 64 = 640.
            draw.InstanceOffset = batch.StreamFirst * sizeof(glm::mat4);
        }
    }
    // Buffers of drawers that are gone (or hidden) are freed.
    for (auto it = drawers_.begin(); it != drawers_.end();) {
        if (it->second.SeenFrame != frame_) {
            Release(it->second);
            it = drawers_.erase(it);
        } else {
            ++it;
        }
    }
    if (frame.Streamed.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // A fresh store each frame: the driver may still be reading last frame's.
    streamCapacity_ = std::max(streamCapacity_, frame.Streamed.size());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity_ * sizeof(glm::mat4)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frame.Streamed.size() * sizeof(glm::mat4)),
                    frame.Streamed.data());
}

GlDraw SceneUploads::Resolve(const engine::DrawItem& item) {
    // A negative or out-of-range index falls through to a single draw, whose instance count stays
    // 0.
    if (item.Batch >= 0 && static_cast<size_t>(item.Batch) < batches_.size())
        return batches_[static_cast<size_t>(item.Batch)];
    GlDraw draw;
    draw.Mesh = &MeshOf(item.Shape, item.Generated);
    draw.Array = draw.Mesh->Array;
    return draw;
}

} // namespace desktop
