// The like-for-like baseline of the start-up benchmark: the least a program
// does to show the game's splash with SDL2 and OpenGL ES 3. It opens the
// window, its context and an audio device, builds one shader program (the
// game's UI shader), bakes the same font atlas from the same font, decodes
// the same logo and uploads it at its own size, and draws the splash's
// background, logo and two lines of text in one draw. Reports its time to the
// first presented frame as the game does.
//
// Usage: splash_window ASSETS_FOLDER

#include "desktop/render/FontAtlas.h"
#include "desktop/render/Shaders.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;

// Eight packed floats, 32 bytes a vertex: position at byte 0, texture coordinates at 8, colour at
// 16. The attribute pointers in main spell these offsets out as numbers, so a field moved or added
// here must be changed there too.
struct Vertex {
    float X, Y, U, V, R, G, B, A;
};

// Puts the version line in front of the body, because GLSL ES 3.00 wants it first in the source;
// the body must not bring its own. Returns 0 when compilation fails, which main tests before
// attaching.
GLuint Compile(GLenum kind, const char* body) {
    const std::string text = std::string("#version 300 es\n") + body;
    const char* source = text.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}

// Expects tightly packed RGBA bytes. OpenGL copies them during the upload, so the caller may free
// them at once. The new texture stays bound to the active unit.
GLuint Texture(int width, int height, const unsigned char* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The default minifying filter reads mipmaps, and only level 0 is uploaded; without this line
    // the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return name;
}

// Appends two triangles that share the diagonal from a to d. Positions count upwards from the
// bottom left, while v is swapped: the low edge gets v1 and the high edge v0, so a picture stored
// top row first stands upright with 0, 0, 1, 1.
void Quad(std::vector<Vertex>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          const float (&c)[4]) {
    const Vertex a{x0, y0, u0, v1, c[0], c[1], c[2], c[3]}, b{x1, y0, u1, v1, c[0], c[1], c[2], c[3]},
        d{x1, y1, u1, v0, c[0], c[1], c[2], c[3]}, e{x0, y1, u0, v0, c[0], c[1], c[2], c[3]};
    out.insert(out.end(), {a, b, d, a, d, e});
}

// A centred line of text with its baseline at `baseline` (pixels from the bottom).
void Line(std::vector<Vertex>& out, const desktop::FontAtlas& font, std::string_view text, float pixels,
          float baseline, const float (&colour)[4]) {
    const float scale = pixels / font.BakedSize();
    float pen = 0.5f * (static_cast<float>(Width) - font.LineWidth(text) * scale);
    // The loop has no step of its own: NextCodepoint moves `at` past the bytes it has read.
    for (size_t at = 0; at < text.size();) {
        const desktop::Glyph& g = font.Find(desktop::NextCodepoint(text, at));
        // Glyph offsets are subtracted from the baseline, so the high offset gives the lower edge.
        // With v passed maximum first, the swap in Quad puts UvMin.y on that lower edge.
        Quad(out, pen + g.LowCornerOffset.x * scale, baseline - g.HighCornerOffset.y * scale,
             pen + g.HighCornerOffset.x * scale, baseline - g.LowCornerOffset.y * scale, g.UvMin.x, g.UvMax.y,
             g.UvMax.x, g.UvMin.y, colour);
        pen += g.Advance * scale;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string assets = argv[1];
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("splash", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_AudioSpec wanted{}, got{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    // No callback is given and no samples are queued, so the device plays silence. Failure gives 0
    // and is tolerated; both later uses test for it.
    const SDL_AudioDeviceID audio = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);

    const GLuint program = glCreateProgram();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, desktop::shaders::UiVertex);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, desktop::shaders::UiFragment);
    if (!vertex || !fragment) return 1;
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);

    std::ifstream fontFile(assets + "/fonts/DejaVuSans.ttf", std::ios::binary);
    const std::string fontBytes{std::istreambuf_iterator<char>(fontFile), std::istreambuf_iterator<char>()};
    desktop::FontAtlas font;
    if (!font.Build(fontBytes)) return 1;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, matching the RGBA upload;
    // `channels` only receives the file's own count.
    stbi_uc* pixels =
        stbi_load((assets + "/Resources/Tamberworks/BrandLogo/EmberpeakGames.png").c_str(), &w, &h, &channels, 4);
    if (!pixels) return 1;
    const GLuint logo = Texture(w, h, pixels);
    stbi_image_free(pixels);

    // Background and text from the atlas (its white rows), the logo from its own texture.
    std::vector<Vertex> atlasQuads, logoQuads;
    const glm::vec2 white = font.WhiteUv();
    const float dark[4] = {0.08f, 0.08f, 0.1f, 1.0f}, light[4] = {1, 1, 1, 1};
    // Both corners use the same white point of the atlas, so the tint alone decides the colour and
    // the background can share a draw with the text. It goes in first because later quads blend
    // over it.
    Quad(atlasQuads, 0, 0, Width, Height, white.x, white.y, white.x, white.y, dark);
    Line(atlasQuads, font, "Emberpeak Games", 44, 220, light);
    Line(atlasQuads, font, "presents  SURVIVAL", 26, 170, light);
    // A 300 by 300 square from (490, 260) to (790, 560), whatever the logo's own proportions.
    Quad(logoQuads, 0.5f * Width - 150, 0.5f * Height - 100, 0.5f * Width + 150, 0.5f * Height + 200, 0, 0, 1, 1,
         light);

    GLuint array = 0, buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Atlas vertices come first and the logo's after them; the second draw relies on this order.
    // One background and 33 characters make 34 quads, so the logo starts at vertex 204.
    std::vector<Vertex> all = atlasQuads;
    all.insert(all.end(), logoQuads.begin(), logoQuads.end());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(Vertex)), all.data(), GL_STREAM_DRAW);
    for (GLuint i = 0; i < 3; ++i)
        glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(8));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(16));

    glViewport(0, 0, Width, Height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    // Scales pixels to clip units: 1280 across becomes 2.0, the full span of clip space. Uniforms
    // go to the program in use, so glUseProgram must come before.
    glUniform2f(glGetUniformLocation(program, "u_PixelToClip"), 2.0f / Width, 2.0f / Height);
    glUniform1i(glGetUniformLocation(program, "u_Texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font.Texture());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(atlasQuads.size()));
    glBindTexture(GL_TEXTURE_2D, logo);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(atlasQuads.size()), static_cast<GLsizei>(logoQuads.size()));
    SDL_GL_SwapWindow(window);
    // StartupBench passes its launch instant on the steady clock, so the same clock is read here,
    // once the swap has returned. Without the variable nothing is printed.
    if (const char* launch = std::getenv("SURVIVAL_LAUNCH_NS")) {
        const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count();
        // StartupBench searches for this exact label and divides the number after it by 1e6:
        // 12500000 is read as 12.5 ms.
        std::printf("first-frame-ns %lld\n", static_cast<long long>(now - std::atoll(launch)));
    }
    // Deleting the texture needs the context still current, so it comes before the context, the
    // window and SDL itself go.
    glDeleteTextures(1, &logo);
    if (audio) SDL_CloseAudioDevice(audio);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
