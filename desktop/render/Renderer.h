#pragma once
// Draws a world with OpenGL ES 3: the 3D view of the first live camera (sky,
// lit meshes, instanced meshes, shadows on the High quality level), then every
// canvas's UI over it in the UI layout's drawing order. Video players'
// pictures reach their surfaces just before the UI is drawn.
//
// Needs a current OpenGL ES 3.0 context, made by the caller, for its whole
// life (construction excepted): Initialize, Render, ReadPixels and the
// destructor all talk to it. Render draws into the framebuffer bound as 0 and
// leaves presenting (swapping) to the caller.

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct RenderStats {
    int DrawCalls = 0;
    int Triangles = 0;
    double CpuMilliseconds = 0.0; // wall time spent inside Render
};

class Renderer {
public:
    explicit Renderer(const engine::Resources& resources);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders, uploads the built-in meshes and bakes the font
    // (assets/fonts/DejaVuSans.ttf). False, with the reason, when any fails.
    bool Initialize(std::string* error);
    // One frame at this drawable size in pixels: the 3D view, then the UI.
    void Render(engine::World& world, int drawableWidth, int drawableHeight);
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
