#pragma once
// Draws game code asks for in a frame, beside the scene's mesh drawers: a
// built-in mesh with a material at one placement, or at many placements as
// one instanced draw. The queue holds one frame: the graphics module empties
// it when the next frame begins, so a behaviour that wants to be seen asks
// every frame, and the renderer draws what was asked in the frame it draws.
//
// The material is shared, not copied: a behaviour that asks for many draws
// of one look hands the same snapshot to each.

#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

#include <glm/mat4x4.hpp>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct QueuedDraw {
    MeshShape Mesh = MeshShape::Plane;
    std::shared_ptr<const Material> Look; // never empty: a missing material is the default one
    bool Instanced = false;
    size_t First = 0; // of its placements, in DrawQueue::Placements
    size_t Count = 0;
};

class DrawQueue {
public:
    void Add(MeshShape mesh, std::shared_ptr<const Material> look, const glm::mat4& placement);
    // One instanced draw over `placements` (none is an empty draw: asked for, nothing to show).
    void AddInstanced(MeshShape mesh, std::shared_ptr<const Material> look,
                      std::span<const glm::mat4> placements);

    const std::vector<QueuedDraw>& Draws() const { return draws_; }
    std::span<const glm::mat4> Placements(const QueuedDraw& draw) const;
    void Clear();

private:
    QueuedDraw& Push(MeshShape mesh, std::shared_ptr<const Material> look, bool instanced);

    std::vector<QueuedDraw> draws_;
    std::vector<glm::mat4> placements_; // every draw's, one after another
};

} // namespace engine
