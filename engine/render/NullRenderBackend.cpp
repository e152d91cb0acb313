#include "engine/render/NullRenderBackend.h"

namespace engine {

void NullRenderBackend::Draw(const RenderFrame& frame) {
    ++frames_;
    last_ = frame;
    // The batches' spans point into the builder's storage: the copy gets its own.
    placements_.resize(frame.Batches.size());
    for (size_t i = 0; i < frame.Batches.size(); ++i) {
        placements_[i].assign(frame.Batches[i].Placements.begin(), frame.Batches[i].Placements.end());
        last_.Batches[i].Placements = placements_[i];
    }
}

std::span<const glm::mat4> NullRenderBackend::Placements(const DrawItem& item) const {
    if (item.Batch < 0 || static_cast<size_t>(item.Batch) >= last_.Batches.size()) return {};
    return last_.Batches[static_cast<size_t>(item.Batch)].Placements;
}

} // namespace engine
