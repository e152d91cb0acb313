#pragma once
// The OpenGL ES 3 window the window benchmarks draw into: SDL started, a
// window of the given size with a depth buffer, its context current and no
// vertical sync (frames are timed, not paced). Closing it quits SDL.

#include <SDL.h>

#include <cstdint>

namespace bench {

class BenchWindow {
public:
    // Says on standard error why, and is not `Ok()`, when there is no such window.
    BenchWindow(const char* title, int width, int height, uint32_t flags = 0);
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    bool Ok() const { return context_ != nullptr; }
    SDL_Window* Window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

} // namespace bench
