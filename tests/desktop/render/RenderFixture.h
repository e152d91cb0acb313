#pragma once
// The renderer tests' shared set-up: one hidden window with an OpenGL ES 3
// context for the whole run (GlContext, registered once by RendererTest.cpp),
// a fixture scene (a camera above and behind the origin, a lit ground, a sun
// straight above, a gradient sky), and pixel helpers in window coordinates.

#include "support/TestEngine.h"

#include "desktop/render/Renderer.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

#include <SDL.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "tests/desktop/render/GlContext.h"
#include <cmath>
#include <memory>

#include <string>
#include <vector>

namespace rendertest {

constexpr int Width = 320;
constexpr int Height = 180;

// The one hidden window with its OpenGL ES 3.0 context, shared with the video tests.
using GlContext = test::GlContext;
static_assert(GlContext::WindowWidth == Width && GlContext::WindowHeight == Height);

using Pixels = std::vector<uint8_t>;

// A pixel in window coordinates (origin at the lower left, as the UI lays out).
inline glm::vec3 At(const Pixels& pixels, int x, int y) {
    const size_t i = 4u * (static_cast<size_t>(Height - 1 - y) * Width + static_cast<size_t>(x));
    return glm::vec3(pixels[i], pixels[i + 1], pixels[i + 2]) / 255.0f;
}

inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 0.03f) {
    const glm::vec3 difference = glm::abs(actual - expected);
    if (difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

const glm::vec4 GroundColor{0.2f, 0.6f, 0.2f, 1.0f};
const glm::vec3 Ambient{0.3f};
constexpr float SunIntensity = 0.6f;

class RendererTest : public test::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GlContext::Error.empty()) << GlContext::Error;
        EngineTest::SetUp();
        renderer_ = std::make_unique<desktop::Renderer>(assets_);
        const engine::Status started = renderer_->Initialize();
        ASSERT_TRUE(started) << (started ? "" : started.Reason());
        BuildScene();
    }
    void TearDown() override {
        renderer_.reset();
        EngineTest::TearDown();
    }

    // A camera above and behind the origin looking slightly down, a 100 x 100
    // ground, a sun shining straight down, and a blue gradient sky.
    void BuildScene() {
        camera_ = &World().CreateObjectWith<engine::Camera>("Eyes");
        camera_->GetTransform().SetPosition({0.0f, 4.0f, -8.0f});
        camera_->GetTransform().SetEulerAngles({20.0f, 0.0f, 0.0f});

        auto& ground = World().CreateObjectWith<engine::MeshDrawer>("Ground");
        ground.Shape = engine::MeshShape::Plane;
        ground.Color = GroundColor;
        ground.GetTransform().SetLocalScale({10.0f, 1.0f, 10.0f});

        auto& sun = World().CreateObjectWith<engine::Light>("Sun");
        sun.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        sun.Intensity = SunIntensity;

        environment_ = &World().CreateObjectWith<engine::Environment>("Environment");
        environment_->AmbientColor = glm::vec4(Ambient, 1.0f);
        environment_->Sky = engine::SkyMode::Gradient;
        environment_->SkyTopColor = {0.0f, 0.2f, 0.9f, 1.0f};
        environment_->SkyHorizonColor = {0.9f, 0.9f, 0.9f, 1.0f};
        environment_->GroundColor = {0.3f, 0.2f, 0.1f, 1.0f};
    }

    engine::SceneObject& Canvas() {
        if (!canvas_) {
            canvas_ = &World().CreateObject("Canvas");
            canvas_->Add<engine::Canvas>().DesignSize = {Width, Height};
        }
        return *canvas_;
    }
    // A UI element at [x, x + w] x [y, y + h] pixels (the canvas scale is 1).
    engine::SceneObject& Element(const std::string& name, glm::vec2 position, glm::vec2 size,
                                 engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object =
            World().CreateObject(name, &(parent ? *parent : Canvas()).GetTransform());
        auto& rect = object.Add<engine::UiRect>();
        rect.AnchorLow = rect.AnchorHigh = rect.Pivot = {0.0f, 0.0f};
        rect.PivotOffset = position;
        rect.SizeOverAnchors = size;
        return object;
    }

    Pixels Frame() {
        renderer_->Draw(frames_.Build(World(), {Width, Height}));
        return renderer_->ReadPixels(Width, Height);
    }

    // Where a world point lands on the screen, in window pixels.
    glm::ivec2 Project(glm::vec3 world) const {
        const glm::vec4 clip = camera_->ProjectionMatrix(static_cast<float>(Width) / Height) *
                               camera_->ViewMatrix() * glm::vec4(world, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(Width, Height));
    }

    // The gradient sky's colour through the centre of a window pixel.
    glm::vec3 SkyThrough(int x, int y) const {
        const float tanHalf = std::tan(glm::radians(camera_->FieldOfView) * 0.5f);
        const glm::vec2 ndc = (glm::vec2(x, y) + 0.5f) / glm::vec2(Width, Height) * 2.0f - 1.0f;
        const glm::vec3 ray(ndc.x * tanHalf * Width / Height, ndc.y * tanHalf, 1.0f);
        const glm::vec3 world = camera_->GetTransform().Rotation() * ray;
        return environment_->GradientColor(glm::normalize(world).y);
    }

    glm::vec3 LitGround(float direct) const {
        return glm::vec3(GroundColor) * (Ambient + glm::vec3(SunIntensity * direct));
    }

    // The graphics state the engine installs as current, which the renderer reads.
    engine::Graphics& Graphics() { return Engine().GetGraphics(); }

    engine::Resources assets_{SURVIVAL_ASSETS_DIR};
    std::unique_ptr<desktop::Renderer> renderer_;
    engine::FrameBuilder frames_; // kept, as the engine keeps it: drawers' uploads last between frames
    engine::Camera* camera_ = nullptr;
    engine::Environment* environment_ = nullptr;
    engine::SceneObject* canvas_ = nullptr;
};

// The pixels a frame changed against a bare one, within columns [x0, x1):
// how many, their bounding box and their mean colour.
struct Ink {
    int Count = 0;
    glm::ivec2 Min{Width, Height};
    glm::ivec2 Max{-1, -1};
    glm::vec3 Mean{0.0f};
};

inline Ink InkOf(const Pixels& pixels, const Pixels& bare, int x0 = 0, int x1 = Width) {
    Ink ink;
    glm::vec3 sum{0.0f};
    for (int y = 0; y < Height; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (Near(At(pixels, x, y), At(bare, x, y), 0.1f)) continue;
            ++ink.Count;
            sum += At(pixels, x, y);
            ink.Min = glm::min(ink.Min, glm::ivec2(x, y));
            ink.Max = glm::max(ink.Max, glm::ivec2(x, y));
        }
    }
    if (ink.Count > 0) ink.Mean = sum / static_cast<float>(ink.Count);
    return ink;
}

} // namespace rendertest
