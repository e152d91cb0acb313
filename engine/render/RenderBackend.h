#pragma once
// What draws a frame: it is handed the frame's description (RenderFrame.h)
// in the render phase and reads nothing else of the world. The window's
// OpenGL ES 3 renderer is one; NullRenderBackend records frames headless.

namespace engine {

struct RenderFrame;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Draw(const RenderFrame& frame) = 0;
};

} // namespace engine
