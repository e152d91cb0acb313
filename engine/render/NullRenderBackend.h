#pragma once
// The backend that draws nothing: it keeps a copy of the last frame it was
// handed and counts frames, so a headless test asserts what a frame would
// draw (its items, their order, the batches' instance counts, the UI's
// batches) without a GPU. Attach it to the world's graphics module
// (Graphics::AttachBackend) for as long as it lives.
//
// The copy's pointers (meshes, textures, materials) are the frame's: read
// them only while the things they name exist; its spans point into the copy.

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    void Draw(const RenderFrame& frame) override;

    const RenderFrame& LastFrame() const { return last_; }
    int FramesDrawn() const { return frames_; }
    // A batch's placements, in drawing order, as the frame held them.
    std::span<const glm::mat4> Placements(const DrawItem& item) const;

private:
    RenderFrame last_;
    std::vector<std::vector<glm::mat4>> placements_; // each batch's, copied
    int frames_ = 0;
};

} // namespace engine
