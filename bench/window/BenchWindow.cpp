/*
 * Starts SDL, then creates a window and an OpenGL ES 3 context; any failure prints SDL's reason
 * and leaves the context null, which is what Ok() tests.
 */
#include "bench/window/BenchWindow.h"

#include "desktop/LargeBuffers.h"

#include <cstdio>

namespace bench {

BenchWindow::BenchWindow(const char* title, int width, int height, uint32_t flags) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return;
    }
    desktop::KeepLargeBlocksMappedApart(); // as the game's window does
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // as the game's window: the renderer keeps its own depth
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | flags);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    // A context that cannot be made current is dropped, so the check below treats it like one
    // never created.
    if (context_ && SDL_GL_MakeCurrent(window_, context_) != 0) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (!context_) {
        std::fprintf(stderr, "no OpenGL ES 3 window: %s (is there a display?)\n", SDL_GetError());
        return;
    }
    SDL_GL_SetSwapInterval(0);
}

BenchWindow::~BenchWindow() {
    // Either pointer may be null after a failed start; the context goes before its window.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

} // namespace bench
