#include "desktop/Window.h"

#include "desktop/KeyMap.h"
#include "desktop/LargeBuffers.h"
#include "engine/core/World.h"

#include <fmt/format.h>

namespace desktop {

Window::~Window() {
    // Torn down in reverse order of creation: the context draws to the window, and both need the
    // video system.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_ || context_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Status Window::Open(const WindowOptions& options) {
    // The executable turns SIGINT and SIGTERM into its own quit; SDL's handlers
    // would only stand in for them when nothing else had been installed.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return engine::Failure(fmt::format("cannot start the video system: {}", SDL_GetError()));
    }
    KeepLargeBlocksMappedApart();
    // OpenGL ES 3.0 is what phones have; asking for it here keeps the desktop honest.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer for the window: the renderer draws the 3D view into a
    // target of its own, depth included, and only copies colour here.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.Width, options.Height, flags);
    if (!window_) {
        return engine::Failure(fmt::format("cannot open a {}x{} window: {}", options.Width, options.Height, SDL_GetError()));
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        return engine::Failure(fmt::format("cannot create an OpenGL ES 3.0 context: {}", SDL_GetError()));
    }
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    RefreshDrawableSize();
    return engine::Ok();
}

void Window::RefreshDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
}

float Window::PixelsPerPoint() const {
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    // A window 1280 points wide with a drawable of 2560 pixels gives 2. A width of zero gives 1
    // instead of a division by zero.
    return pointsWide > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(pointsWide) : 1.0f;
}

bool Window::PumpEvents(engine::World& world) {
    engine::Input& input = world.GetInput();
    const float scale = PixelsPerPoint();
    auto toPixels = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * scale,
                         static_cast<float>(drawableHeight_) - static_cast<float>(y) * scale);
    };
    bool open = true;
    SDL_Event e;
    using Kind = engine::InputEvent::Kind;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.repeat) break;
            if (auto key = KeyFromScancode(e.key.keysym.scancode))
                input.Push(
                    engine::InputEvent::OfKey(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, *key));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            pointerHeld_ = e.type == SDL_MOUSEBUTTONDOWN;
            input.Push(engine::InputEvent::At(pointerHeld_ ? Kind::PointerDown : Kind::PointerUp,
                                              toPixels(e.button.x, e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            input.Push(engine::InputEvent::At(Kind::PointerMove, toPixels(e.motion.x, e.motion.y)));
            // Screen y grows downwards; looking up is a positive delta.
            if (pointerHeld_)
                input.Push(engine::InputEvent::By(Kind::Look, glm::vec2(static_cast<float>(e.motion.xrel),
                                                                        static_cast<float>(-e.motion.yrel)) *
                                                                  scale));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshDrawableSize();
            // Behaviours hear each change once; a window that starts focused is not "resumed".
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !paused_)
                world.SetApplicationPaused(paused_ = true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && paused_)
                world.SetApplicationPaused(paused_ = false);
            break;
        default:
            break;
        }
    }
    world.GetScreen().Width = drawableWidth_;
    world.GetScreen().Height = drawableHeight_;
    return open;
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

} // namespace desktop
