/*
 * Stores each request as a record in draws_ and its matrices in placements_, one array shared by
 * the whole queue; First and Count mark the record's slice of it. Push opens the record before its
 * matrices go in, so First is the array's size at that moment.
 */
#include "engine/render/private/DrawQueue.h"

namespace engine {

QueuedDraw& DrawQueue::Push(MeshShape mesh, std::shared_ptr<const Material> look, bool instanced) {
    static const auto defaultLook = std::make_shared<const Material>();
    QueuedDraw& draw = draws_.emplace_back();
    draw.Mesh = mesh;
    draw.Look = look ? std::move(look) : defaultLook;
    draw.Instanced = instanced;
    draw.First = placements_.size();
    // The reference points into draws_, so callers must finish with it before the next Push, which
    // may reallocate the vector.
    return draw;
}

void DrawQueue::Add(MeshShape mesh, std::shared_ptr<const Material> look, const glm::mat4& placement) {
    QueuedDraw& draw = Push(mesh, std::move(look), false);
    placements_.push_back(placement);
    draw.Count = 1;
}

void DrawQueue::AddInstanced(MeshShape mesh, std::shared_ptr<const Material> look,
                             std::span<const glm::mat4> placements) {
    QueuedDraw& draw = Push(mesh, std::move(look), true);
    placements_.insert(placements_.end(), placements.begin(), placements.end());
    draw.Count = placements.size();
}

std::span<const glm::mat4> DrawQueue::Placements(const QueuedDraw& draw) const {
    // The slice is valid only until the next Add, AddInstanced or Clear.
    return std::span<const glm::mat4>(placements_).subspan(draw.First, draw.Count);
}

void DrawQueue::Clear() {
    // Capacity stays, so steady frames do not allocate.
    draws_.clear();
    placements_.clear();
}

} // namespace engine
