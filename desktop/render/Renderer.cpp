#include "desktop/render/Renderer.h"

#include "desktop/render/CloudSlices.h"
#include "desktop/render/FontAtlas.h"
#include "desktop/render/MeshBuffers.h"
#include "desktop/render/SceneGather.h"
#include "desktop/render/ScenePasses.h"
#include "desktop/render/SkyPass.h"
#include "desktop/render/TextureCache.h"
#include "desktop/render/UiPass.h"
#include "desktop/render/VideoTextures.h"
#include "desktop/render/WorldCanvasPass.h"
#include "engine/render/Graphics.h"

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
    explicit State(const engine::Resources& resources)
        : Resources(resources), Gather(Meshes, Textures), Canvases(Textures, Font), Ui(Textures, Font),
          Videos(Textures) {}
    ~State() {
        if (LowFramebuffer) glDeleteFramebuffers(1, &LowFramebuffer);
        if (LowColor) glDeleteRenderbuffers(1, &LowColor);
        if (LowDepth) glDeleteRenderbuffers(1, &LowDepth);
    }

    // The reduced-resolution target of the Low quality level.
    void EnsureLowTarget(int width, int height) {
        if (LowFramebuffer && LowWidth == width && LowHeight == height) return;
        if (!LowFramebuffer) {
            glGenFramebuffers(1, &LowFramebuffer);
            glGenRenderbuffers(1, &LowColor);
            glGenRenderbuffers(1, &LowDepth);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, LowColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, LowDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, LowFramebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, LowColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, LowDepth);
        LowWidth = width;
        LowHeight = height;
    }

    const engine::Resources& Resources;
    bool Ready = false;
    MeshBuffers Meshes;
    TextureCache Textures;
    FontAtlas Font;
    SceneGather Gather;
    ScenePasses Passes;
    CloudSlices Clouds;
    WorldCanvasPass Canvases;
    SkyPass Sky;
    UiPass Ui;
    VideoTextures Videos; // before Textures goes: it tells the cache what its surfaces show
    FrameScene Scene;
    RenderStats Stats;
    GLuint LowFramebuffer = 0, LowColor = 0, LowDepth = 0;
    int LowWidth = 0, LowHeight = 0;
};

Renderer::Renderer(const engine::Resources& resources) : state_(std::make_unique<State>(resources)) {}

Renderer::~Renderer() = default;

bool Renderer::Initialize(std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (epoxy_gl_version() < 30) return fail("the renderer needs an OpenGL ES 3.0 context");
    const auto font = state_->Resources.LoadAssetText(FontPath);
    if (!font) return fail(std::string("the font '") + FontPath + "' is missing from the assets folder");
    std::string why;
    if (!state_->Font.Build(*font, &why)) return fail(std::string("the font '") + FontPath + "': " + why);
    if (!state_->Passes.Initialize(&why) || !state_->Clouds.Initialize(&why) ||
        !state_->Canvases.Initialize(&why) || !state_->Sky.Initialize(&why) || !state_->Ui.Initialize(&why))
        return fail("shader: " + why);
    state_->Meshes.Upload();
    state_->Textures.Initialize();
    state_->Ready = true;
    return true;
}

void Renderer::Render(engine::World& world, int drawableWidth, int drawableHeight) {
    const auto start = std::chrono::steady_clock::now();
    State& s = *state_;
    s.Stats = RenderStats{};
    if (!s.Ready || drawableWidth <= 0 || drawableHeight <= 0) return;
    s.Textures.BeginFrame();

    const engine::QualityProfile quality = world.GetGraphics().Profile();
    const float aspect = static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight);
    s.Gather.Gather(world, aspect, static_cast<float>(world.GetTime().GameTime()), s.Scene);
    s.Scene.Drawing = &world.GetGraphics();

    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (s.Scene.HasCamera) {
        s.Canvases.Prepare(s.Scene);
        const bool shadowed =
            quality.Shadows && s.Passes.RenderShadows(s.Scene, quality.ShadowMapSize, s.Stats);
        const bool reduced = quality.RenderScale < 1.0f;
        int width = drawableWidth, height = drawableHeight;
        if (reduced) {
            width = std::max(1, static_cast<int>(static_cast<float>(drawableWidth) * quality.RenderScale));
            height = std::max(1, static_cast<int>(static_cast<float>(drawableHeight) * quality.RenderScale));
            s.EnsureLowTarget(width, height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, reduced ? s.LowFramebuffer : 0);
        glViewport(0, 0, width, height);
        const glm::vec4 clear = SkyPass::ClearColor(s.Scene);
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        s.Passes.RenderOpaque(s.Scene, shadowed, s.Stats);
        s.Sky.Render(s.Scene, s.Textures, s.Stats);
        s.Passes.RenderTransparent(s.Scene, shadowed, s.Clouds, s.Canvases, s.Stats);
        if (reduced) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, s.LowFramebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                              GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    } else {
        // No camera: nothing of the world to show, only the UI.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth, drawableHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    s.Videos.Sync(world);
    s.Ui.Render(world, drawableWidth, drawableHeight, s.Stats);
    glBindVertexArray(0);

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
    return state_->Stats;
}

float Renderer::TextWidth(std::string_view line, float pixels) const {
    return state_->Font.LineWidth(line) * pixels / state_->Font.BakedSize();
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) const {
    if (width <= 0 || height <= 0) return {};
    const size_t row = static_cast<size_t>(width) * 4u;
    std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topFirst[row * static_cast<size_t>(y)],
                    &bottomFirst[row * static_cast<size_t>(height - 1 - y)], row);
    return topFirst;
}

} // namespace desktop
