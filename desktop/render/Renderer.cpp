/*
 * Turns a frame description into GL calls in a fixed order: shadows, then opaque meshes, sky and
 * transparent draws into an offscreen target, a copy of its colour to framebuffer 0, and the UI on
 * top. State owns the passes and the resources they share, and Draw does nothing until Initialize
 * has succeeded. The 3D programs are built on demand, and a frame without a camera, or whose
 * programs failed to build, gets a black background and the UI.
 */
#include "desktop/render/Renderer.h"

#include "desktop/render/FontAtlas.h"
#include "desktop/render/private/CloudSlices.h"
#include "desktop/render/private/MeshBuffers.h"
#include "desktop/render/private/ScenePasses.h"
#include "desktop/render/private/SceneUploads.h"
#include "desktop/render/private/SkyPass.h"
#include "desktop/render/private/TextureCache.h"
#include "desktop/render/private/UiPass.h"
#include "desktop/render/private/VideoTextures.h"
#include "desktop/render/private/WorldCanvasPass.h"
#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace desktop {

namespace {
constexpr const char* FontPath = "fonts/DejaVuSans.ttf";
}

// Everything that holds GL objects, so it is all released while the context lives.
struct Renderer::State {
    // Uploads, Canvases, Ui and Videos are handed references to Meshes, Textures and Font. Members
    // are constructed in declaration order and destroyed in reverse, so those three must stay
    // declared ahead of their users.
    explicit State(const engine::Resources& resources)
        : Resources(resources), Uploads(Meshes), Canvases(Textures, Font), Ui(Textures, Font),
          Videos(Textures) {}
    ~State() {
        if (LowFramebuffer) glDeleteFramebuffers(1, &LowFramebuffer);
        if (LowColor) glDeleteRenderbuffers(1, &LowColor);
        if (LowDepth) glDeleteTextures(1, &LowDepth);
    }

    // The 3D view's own target, always: cloud slices read its depth as a
    // texture, which the window's framebuffer cannot offer, and with the
    // depth here the window needs none of its own (a second full-size depth
    // buffer was the dearest memory of a frame at full scale).
    void EnsureLowTarget(int width, int height) {
        // Storage is allocated again only when the size changes; the GL names are kept. This early
        // return leaves the framebuffer binding as it was, so the caller has to bind the target
        // itself.
        if (LowFramebuffer && LowWidth == width && LowHeight == height) return;
        if (!LowFramebuffer) {
            glGenFramebuffers(1, &LowFramebuffer);
            glGenRenderbuffers(1, &LowColor);
            glGenTextures(1, &LowDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, LowColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindTexture(GL_TEXTURE_2D, LowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        // Read texel by texel; without mip levels any other filter leaves it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, LowFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, LowColor);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, LowDepth, 0);
        LowWidth = width;
        LowHeight = height;
    }

    // Builds the 3D passes' programs at their first use; false (said once) when one does not build.
    bool EnsureWorldPasses() {
        // A failure is final: later frames return false here without compiling again or repeating
        // the log line.
        if (WorldPasses != PassState::Unbuilt) return WorldPasses == PassState::Built;
        std::string why;
        // The chain stops at the first pass that fails, so `why` is not overwritten by a later
        // one.
        const bool built = Passes.Initialize(&why) && Clouds.Initialize(&why) && Canvases.Initialize(&why) &&
                           Sky.Initialize(&why);
        WorldPasses = built ? PassState::Built : PassState::Failed;
        if (!built) engine::Log::Error("Renderer: the 3D view cannot be drawn, a shader does not build: " + why);
        return built;
    }

    // Held by reference, so the caller's Resources must outlive the renderer.
    const engine::Resources& Resources;
    bool Ready = false;
    MeshBuffers Meshes;
    TextureCache Textures;
    FontAtlas Font;
    SceneUploads Uploads;
    ScenePasses Passes;
    CloudSlices Clouds;
    WorldCanvasPass Canvases;
    SkyPass Sky;
    UiPass Ui;
    VideoTextures Videos; // before Textures goes: it tells the cache what its surfaces show
    RenderStats Stats;
    GLuint LowFramebuffer = 0, LowColor = 0, LowDepth = 0;
    int LowWidth = 0, LowHeight = 0;
    enum class PassState { Unbuilt, Built, Failed } WorldPasses = PassState::Unbuilt;
};

Renderer::Renderer(const engine::Resources& resources) : state_(std::make_unique<State>(resources)) {}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
Renderer::~Renderer() = default;

engine::Status Renderer::Initialize() {
    // epoxy reports the version as ten times the major number plus the minor, so 3.0 is 30.
    if (epoxy_gl_version() < 30) return engine::Failure("the renderer needs an OpenGL ES 3.0 context");
    const auto font = state_->Resources.LoadAssetText(FontPath);
    if (!font) return engine::Failure(std::string("the font '") + FontPath + "' is missing from the assets folder");
    if (const engine::Status built = state_->Font.Build(*font); !built)
        return engine::Failure(std::string("the font '") + FontPath + "': " + built.Reason());
    std::string why;
    // Only the UI's program now: the first frames (the splash) show nothing
    // else, and the 3D passes' programs, some 8 ms to build on the software
    // rasteriser, wait for the first frame with a camera.
    if (!state_->Ui.Initialize(&why)) return engine::Failure("shader: " + why);
    state_->Meshes.Upload();
    state_->Textures.Initialize();
    // Set last, so a failure in any step above leaves Draw inactive.
    state_->Ready = true;
    return engine::Ok();
}

void Renderer::Draw(const engine::RenderFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    State& s = *state_;
    // Reset before the early return, so a skipped frame reports zeros and not the previous frame's
    // numbers.
    s.Stats = RenderStats{};
    const int drawableWidth = frame.Size.Width, drawableHeight = frame.Size.Height;
    if (!s.Ready || drawableWidth <= 0 || drawableHeight <= 0) return;
    s.Textures.BeginFrame();

    // glClear obeys the scissor test and the write masks, so settings left by the previous frame
    // would make the clears below partial or empty.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (frame.HasCamera && s.EnsureWorldPasses()) {
        // Uploads are filled before the shadow pass, which already draws from them; `shadowed`
        // then carries that pass's result to the opaque and transparent passes.
        s.Uploads.Upload(frame);
        s.Canvases.Prepare(frame);
        const bool shadowed = s.Passes.RenderShadows(frame, s.Uploads, s.Stats);
        const float renderScale = frame.Quality.RenderScale;
        const bool reduced = renderScale < 1.0f;
        int width = drawableWidth, height = drawableHeight;
        // A scale of 0.5 turns 1920x1080 into 960x540. The minimum of 1 keeps a tiny window from
        // giving an empty target, and a scale of 1 or more draws at the window's size.
        if (reduced) {
            width = std::max(1, static_cast<int>(static_cast<float>(drawableWidth) * renderScale));
            height = std::max(1, static_cast<int>(static_cast<float>(drawableHeight) * renderScale));
        }
        s.EnsureLowTarget(width, height);
        // Passed each frame, after EnsureLowTarget, because the GL names do not exist before its
        // first run and the size can change between frames.
        s.Clouds.SetViewTarget(s.LowFramebuffer, s.LowDepth, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.LowFramebuffer);
        glViewport(0, 0, width, height);
        const glm::vec4 clear = SkyPass::ClearColor(frame);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Blending combines a draw with the colour already in the target, so transparent draws
        // come after both the opaque meshes and the sky.
        s.Passes.RenderOpaque(frame, shadowed, s.Uploads, s.Textures, s.Stats);
        s.Sky.Render(frame, s.Textures, s.Stats);
        s.Passes.RenderTransparent(frame, shadowed, s.Uploads, s.Textures, s.Clouds, s.Canvases, s.Stats);
        // The passes may have changed the bindings, so both ends of the copy are set here. Only
        // colour is copied; equal sizes map pixel to pixel with GL_NEAREST, while a reduced view
        // is smoothed as it is stretched.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.LowFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                          reduced ? GL_LINEAR : GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // No camera: nothing of the world to show, only the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.Videos.Sync(frame.Videos);
    s.Ui.Render(frame, s.Stats);
    // An index buffer binding is recorded in the bound vertex array, so leaving one bound would
    // let later code alter it.
    glBindVertexArray(0);

    // Covers issuing the GL calls, not the GPU finishing them, and includes building the 3D
    // programs on the frame that first needs them.
    s.Stats.CpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::SetWaitForVideoPictures(bool wait) {
    state_->Videos.SetWaitForPictures(wait);
}

int Renderer::DecodingVideos() const {
    return state_->Videos.Decoding();
}

const RenderStats& Renderer::LastStats() const {
    // The reference stays valid for the renderer's life, but the next Draw overwrites what it
    // shows.
    return state_->Stats;
}

float Renderer::TextWidth(std::string_view line, float pixels) const {
    return state_->Font.LineWidth(line) * pixels / state_->Font.BakedSize();
}

// Call it after Draw and before the buffers are swapped, since a swap may leave the back buffer's
// contents undefined. An empty size returns an empty vector.
std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    // GL returns the bottom row first, so rows are copied in reverse: with a height of 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&topFirst[row * static_cast<size_t>(y)],
                    &bottomFirst[row * static_cast<size_t>(height - 1 - y)], row);
    return topFirst;
}

} // namespace desktop
