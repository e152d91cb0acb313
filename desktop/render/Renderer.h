#pragma once
// Draws a frame description (engine/render/RenderFrame.h) with OpenGL ES 3:
// the 3D view (sky, lit meshes, instanced meshes, the shadow map when the
// frame is shadowed, at the frame's render scale), then the UI over it in
// the layout's drawing order. Video players' pictures reach their surfaces
// just before the UI is drawn. What to draw, in which order, is the frame's
// to say: this backend reads nothing else of the world, and only uploads
// and draws.
//
// Needs a current OpenGL ES 3.0 context, made by the caller, for its whole
// life (construction excepted): Initialize, Draw, ReadPixels and the
// destructor all talk to it. Draw draws into the framebuffer bound as 0 and
// leaves presenting (swapping) to the caller.

#include "engine/assets/Resources.h"
#include "engine/base/Status.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct RenderStats {
    int DrawCalls = 0; // of the frame's meshes (a pass laying one target over another is not one)
    int Triangles = 0;
    double CpuMilliseconds = 0.0; // wall time spent inside Render
};

class Renderer : public engine::RenderBackend {
public:
    explicit Renderer(const engine::Resources& resources);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the UI's shader, uploads the built-in meshes and bakes the font
    // (assets/fonts/DejaVuSans.ttf). Fails, with the reason, when any fails.
    // The 3D passes' shaders are compiled for the first frame with a camera;
    // one that fails is logged as an error and the frame shows the UI alone.
    engine::Status Initialize();
    // One frame, at its size in pixels: the 3D view, then the UI.
    void Draw(const engine::RenderFrame& frame) override;
    const RenderStats& LastStats() const;
    // A reproducible run waits for each frame's video pictures; a played
    // session never does (VideoTextures.h).
    void SetWaitForVideoPictures(bool wait);
    int DecodingVideos() const;
    // The framebuffer's pixels as RGBA8, top row first (the order PNG files use).
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // How wide a line of text is drawn at this font size, both in pixels.
    float TextWidth(std::string_view line, float pixels) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace desktop
