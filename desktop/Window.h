#pragma once
// The SDL2 window with its OpenGL ES 3.0 context, and the translation of SDL's
// events into the engine's input events:
//   keys          -> KeyDown / KeyUp (repeats dropped)
//   left button   -> PointerDown / PointerUp (a click is a tap)
//   motion        -> PointerMove, and while the left button is held also Look
//                    (a drag is a swipe, which turns a first-person view)
//   focus         -> application pause and resume for every behaviour
// Pointer positions are in drawable pixels with the origin at the lower left,
// the UI layout's convention.

#include "engine/base/Status.h"

#include <SDL.h>

#include <string>

namespace engine {
class World;
}

namespace desktop {

struct WindowOptions {
    std::string Title = "Survival";
    int Width = 1280;
    int Height = 720;
    bool Resizable = true;
    bool VSync = true;
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    engine::Status Open(const WindowOptions& options);

    // Moves pending SDL events into the world's input; false once the user
    // closed the window.
    bool PumpEvents(engine::World& world);
    void Present();

    int DrawableWidth() const { return drawableWidth_; }
    int DrawableHeight() const { return drawableHeight_; }

private:
    void RefreshDrawableSize();
    float PixelsPerPoint() const;

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    bool pointerHeld_ = false;
    bool paused_ = false;
};

} // namespace desktop
