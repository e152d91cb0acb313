#pragma once
// One hidden SDL window with an OpenGL ES 3.0 context for a whole test run;
// register it once per executable with
//     ::testing::AddGlobalTestEnvironment(new test::GlContext);

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace test {

class GlContext : public ::testing::Environment {
public:
    // Frames drawn into the window's own framebuffer are at most this large.
    static constexpr int WindowWidth = 320;
    static constexpr int WindowHeight = 180;

    void SetUp() override {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            Error = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // as the game's window: the renderer must not need one
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Window = SDL_CreateWindow("renderer test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  WindowWidth, WindowHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!Window) {
            Error = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        Context = SDL_GL_CreateContext(Window);
        if (!Context || SDL_GL_MakeCurrent(Window, Context) != 0)
            Error = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
    }
    void TearDown() override {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Window) SDL_DestroyWindow(Window);
        SDL_Quit();
    }

    static inline std::string Error;
    static inline SDL_Window* Window = nullptr;
    static inline SDL_GLContext Context = nullptr;
};

} // namespace test
