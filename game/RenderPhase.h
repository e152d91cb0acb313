#pragma once
// Draws in the frame's render phase, after late updates and before
// destruction: while a RenderPhase lives, the graphics module hands the
// renderer each frame's description, at the screen size the window sets.
// The window mode and the browser mode both draw through one.

#include "desktop/render/Renderer.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

namespace game {

class RenderPhase {
public:
    RenderPhase(engine::World& world, desktop::Renderer& renderer) : world_(world) {
        world_.GetGraphics().AttachBackend(&renderer);
    }
    ~RenderPhase() { world_.GetGraphics().AttachBackend(nullptr); }
    RenderPhase(const RenderPhase&) = delete;
    RenderPhase& operator=(const RenderPhase&) = delete;

private:
    engine::World& world_;
};

} // namespace game
