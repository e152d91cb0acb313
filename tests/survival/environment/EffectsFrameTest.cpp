// The frame a graphics level draws of the survival effects, read from the
// null backend: a cloud volume's slices (fewer on lower levels, blended,
// farthest first) and a thinned grass batch (the level's share, one draw).

#include "EnvironmentFixture.h"

#include "survival/CloudsVolume.h"

#include "engine/render/Camera.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/NullRenderBackend.h"

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

struct EffectsCase {
    const char* Level;
    int Slices; // of 8
    int Grass;  // of 100
};

class EffectsFrame : public test::EnvironmentTest, public ::testing::WithParamInterface<EffectsCase> {
protected:
    void TearDown() override {
        Graphics().AttachBackend(nullptr);
        EnvironmentTest::TearDown();
    }
    engine::NullRenderBackend backend_;
};

TEST_P(EffectsFrame, TheLevelThinsCloudSlicesAndGrassAndSlicesComeFarthestFirst) {
    const EffectsCase& c = GetParam();
    ASSERT_TRUE(Graphics().SetQuality(c.Level));
    Graphics().AttachBackend(&backend_);
    World().CreateObjectWith<engine::Camera>("Eyes"); // at the origin, looking along +Z
    auto& clouds = World().CreateObjectWith<Tamberworks::Survival::CloudsVolume>("Clouds");
    clouds.GetTransform().SetPosition({0.0f, 10.0f, 60.0f});
    clouds.volumeSamples = 8;
    clouds.volumeSize = 40.0f;
    auto& grass = World().CreateObjectWith<engine::InstancedMeshDrawer>("Grass");
    grass.Shape = engine::MeshShape::Tuft;
    grass.ThinnedByQuality = true;
    grass.GetTransform().SetPosition({0.0f, -1.0f, 10.0f});
    std::vector<engine::MeshInstance> tufts;
    for (int i = 0; i < 100; ++i)
        tufts.push_back({{static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10)}, 0.0f, 1.0f});
    grass.SetInstances(std::move(tufts));
    Step();

    const engine::RenderFrame& frame = backend_.LastFrame();
    ASSERT_EQ(frame.Opaque.size(), 1u) << "the grass, one draw";
    EXPECT_EQ(frame.Instances(frame.Opaque[0]), c.Grass);

    // Each slice on its own, and all of them again as one instanced draw.
    int single = 0, batched = 0;
    float last = 1e9f;
    for (const engine::DrawItem& item : frame.Blended) {
        ASSERT_EQ(item.Kind, engine::DrawSurface::Clouds);
        EXPECT_LE(item.Distance, last) << "farthest first";
        last = item.Distance;
        if (item.Batch < 0)
            ++single;
        else
            batched = frame.Instances(item);
    }
    EXPECT_EQ(single, c.Slices);
    EXPECT_EQ(batched, c.Slices);
}

INSTANTIATE_TEST_SUITE_P(Survival, EffectsFrame,
                         ::testing::Values(EffectsCase{"Low", 2, 40}, EffectsCase{"Medium", 4, 70},
                                           EffectsCase{"High", 8, 100}),
                         [](const auto& level) { return std::string(level.param.Level); });

} // namespace
