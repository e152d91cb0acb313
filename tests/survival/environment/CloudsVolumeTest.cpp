// The cloud volume's slices: where they lie for a few sample counts and
// sizes, how they follow the object's rotation and scale, the material values
// set first, and the draws asked for each frame.

#include "EnvironmentFixture.h"

#include "survival/CloudsVolume.h"

#include "engine/core/Log.h"
#include "engine/render/private/DrawQueue.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace {

using Tamberworks::Survival::CloudsVolume;

// Offset is half of Size divided by Samples, and the top slice lies a quarter of Size above the
// object. For 4 samples of 100 that is 100 / 2 / 4 = 12.5, with the heights running down from 25
// to -12.5. The stack is not centred: its last slice stays one spacing short of a quarter below. A
// count of zero or less gives no slices and a spacing of 0.
struct SliceCase {
    std::string Name;
    int Samples;
    float Size;
    float Offset;               // expected spacing
    std::vector<float> Heights; // of every slice above the object, top first
};

const std::vector<SliceCase> SliceCases = {
    {"OneSlice", 1, 500.0f, 250.0f, {125.0f}},
    {"FourOfHundred", 4, 100.0f, 12.5f, {25.0f, 12.5f, 0.0f, -12.5f}},
    {"ThreeOfSixty", 3, 60.0f, 10.0f, {15.0f, 5.0f, -5.0f}},
    {"None", 0, 500.0f, 0.0f, {}},
    {"Negative", -3, 500.0f, 0.0f, {}},
};

class SlicePlacement : public test::EnvironmentTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(SlicePlacement, StackAlongWorldUpAroundTheObject) {
    const SliceCase& c = GetParam();
    auto& clouds = World().CreateObjectWith<CloudsVolume>("Clouds");
    // All three coordinates differ from zero, so a slice that lost the object's x or z would be
    // noticed. The height also returns as _cloudsPosition below.
    clouds.GetTransform().SetPosition({3.0f, 80.0f, -7.0f});
    clouds.volumeSamples = c.Samples;
    clouds.volumeSize = c.Size;
    Step();

    EXPECT_FLOAT_EQ(clouds.volumeOffset, c.Offset);
    // An assertion, because the loops below index matrices by the expected count.
    ASSERT_EQ(clouds.matrices.size(), c.Heights.size());
    for (size_t i = 0; i < c.Heights.size(); ++i)
        EXPECT_TRUE(test::Along(glm::vec3(clouds.matrices[i][3]), {3.0f, 80.0f + c.Heights[i], -7.0f}))
            << "slice " << i;
    if (!c.Heights.empty()) {
        EXPECT_EQ(clouds.matrix, clouds.matrices.back()) << "the last slice asked for";
    }

    // Every slice asked for on its own, then all of them once more as one instanced draw.
    const engine::DrawQueue& queue = Graphics().QueuedDraws();
    // The extra draw is the instanced one. It is queued even for a count of zero or less, where it
    // is the only draw and has no placements.
    ASSERT_EQ(queue.Draws().size(), c.Heights.size() + 1);
    for (size_t i = 0; i < c.Heights.size(); ++i) {
        EXPECT_FALSE(queue.Draws()[i].Instanced);
        EXPECT_EQ(queue.Placements(queue.Draws()[i])[0], clouds.matrices[i]);
    }
    // The loop above has covered the single draws, so the last entry must be the instanced one.
    const engine::QueuedDraw& all = queue.Draws().back();
    EXPECT_TRUE(all.Instanced);
    EXPECT_EQ(all.Mesh, engine::MeshShape::Plane);
    ASSERT_EQ(queue.Placements(all).size(), c.Heights.size()) << "none: an empty instanced draw";
    for (size_t i = 0; i < c.Heights.size(); ++i)
        EXPECT_EQ(queue.Placements(all)[i], clouds.matrices[i]);

    // The material values come first, whatever the count.
    EXPECT_EQ(all.Look->Shader, engine::MaterialShader::LayeredClouds);
    // The fallback of -1 is none of the expected values, so a value that was never set fails the
    // check.
    EXPECT_EQ(all.Look->Float("_cloudsPosition", -1.0f), 80.0f);
    EXPECT_EQ(all.Look->Float("_cloudsHeight", -1.0f), c.Size);
    EXPECT_EQ(clouds.cloudsMaterial.Float("_cloudsHeight", -1.0f), c.Size) << "set on the material itself";
}

INSTANTIATE_TEST_SUITE_P(Samples, SlicePlacement, ::testing::ValuesIn(SliceCases),
                         [](const auto& param) { return param.param.Name; });

class CloudsVolumeTest : public test::EnvironmentTest {};

TEST_F(CloudsVolumeTest, DefaultsGiveFiftySlicesFromAQuarterAboveToJustUnderAQuarterBelow) {
    auto& clouds = World().CreateObjectWith<CloudsVolume>("Clouds");
    clouds.GetTransform().SetPosition({0.0f, 100.0f, 0.0f});
    Step();
    EXPECT_EQ(clouds.volumeSamples, 50);
    EXPECT_EQ(clouds.volumeSize, 500.0f);
    // 500 / 2 / 50 = 5.
    EXPECT_FLOAT_EQ(clouds.volumeOffset, 5.0f);
    ASSERT_EQ(clouds.matrices.size(), 50u);
    // 100 + 500 / 4 = 225 at the top.
    EXPECT_FLOAT_EQ(clouds.matrices.front()[3].y, 225.0f);
    EXPECT_FLOAT_EQ(clouds.matrices[1][3].y, 220.0f);
    // 225 - 49 x 5 = -20, one spacing above the -25 that would be a full quarter below.
    EXPECT_FLOAT_EQ(clouds.matrices.back()[3].y, -20.0f);
    EXPECT_EQ(Graphics().QueuedDraws().Draws().size(), 51u) << "fifty slices and the instanced draw";
}

// Lower graphics levels draw a coarser stack over the same height, still
// with one instanced draw after the single ones.
TEST_F(CloudsVolumeTest, EachGraphicsLevelDrawsItsShareOfTheSlices) {
    struct Case {
        const char* Level;
        size_t Slices;
        float Offset;
    };
    auto& clouds = World().CreateObjectWith<CloudsVolume>("Clouds");
    clouds.GetTransform().SetPosition({0.0f, 70.0f, 0.0f});
    clouds.volumeSamples = 16;
    clouds.volumeSize = 64.0f;
    // Low draws a quarter of the 16 slices, Medium half and High all of them. The spacing follows
    // the drawn count, 64 / 2 / 4 = 8 on Low, so the stack covers the same height with wider gaps.
    // One volume goes through all three levels, so each change has to take effect on the next
    // frame.
    for (const Case& c : {Case{"Low", 4, 8.0f}, Case{"Medium", 8, 4.0f}, Case{"High", 16, 2.0f}}) {
        ASSERT_TRUE(Graphics().SetQuality(c.Level));
        Step();
        ASSERT_EQ(clouds.matrices.size(), c.Slices) << c.Level;
        EXPECT_FLOAT_EQ(clouds.volumeOffset, c.Offset) << c.Level;
        // 70 + 64 / 4 = 86, which depends on the size and not on the number of slices.
        EXPECT_FLOAT_EQ(clouds.matrices.front()[3].y, 86.0f) << c.Level << ": the top stays a quarter above";
        EXPECT_EQ(Graphics().QueuedDraws().Draws().size(), c.Slices + 1) << c.Level;
        EXPECT_EQ(clouds.volumeSamples, 16) << "the authored count is kept";
    }
    // A quarter of one slice would round down to none, so at least one has to be kept when the
    // authored count is positive.
    Graphics().SetQuality("Low");
    clouds.volumeSamples = 1;
    Step();
    EXPECT_EQ(clouds.matrices.size(), 1u) << "a one-slice volume keeps its slice at every level";
}

TEST_F(CloudsVolumeTest, ARotatedScaledVolumeKeepsItsSlicesStackedAlongWorldUp) {
    engine::SceneObject& parent = World().CreateObject("Sky");
    // The parent's scale and tilt are there to be told apart from the object's own: taking over
    // the parent's scale would make the x axis 100 long instead of 50.
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    parent.GetTransform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    auto& clouds = World().CreateObject("Clouds", &parent.GetTransform()).Add<CloudsVolume>();
    clouds.GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    clouds.GetTransform().SetEulerAngles({20.0f, 45.0f, 10.0f});
    clouds.GetTransform().SetLocalScale({50.0f, 1.0f, 30.0f});
    clouds.volumeSamples = 3;
    clouds.volumeSize = 60.0f;
    Step();

    // Centre and turn are read in world space after the step, so they already include the parent.
    const glm::vec3 centre = clouds.GetTransform().Position();
    const glm::quat turn = clouds.GetTransform().Rotation();
    ASSERT_EQ(clouds.matrices.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const glm::mat4& m = clouds.matrices[i];
        // 60 / 2 / 3 = 10 between slices and 60 / 4 = 15 at the top give 15, 5 and -5. They are
        // added along world y, although the object itself is tilted.
        EXPECT_TRUE(test::Along(glm::vec3(m[3]), centre + glm::vec3(0.0f, 15.0f - 10.0f * i, 0.0f), 1e-3f))
            << "slice " << i << " straight above or below the centre";
        // Each axis turned like the object and as long as the local scale (not the parent's too).
        EXPECT_TRUE(test::Along(glm::vec3(m[0]), turn * glm::vec3(50.0f, 0.0f, 0.0f), 1e-3f));
        // The columns of the matrix are the object's axes. This one has length 1, so it takes a
        // tighter tolerance than the two long ones.
        EXPECT_TRUE(test::Along(glm::vec3(m[1]), turn * glm::vec3(0.0f, 1.0f, 0.0f), 1e-4f));
        EXPECT_TRUE(test::Along(glm::vec3(m[2]), turn * glm::vec3(0.0f, 0.0f, 30.0f), 1e-3f));
    }
}

TEST_F(CloudsVolumeTest, SlicesFollowTheObjectAndTheCountFrameByFrame) {
    auto& clouds = World().CreateObjectWith<CloudsVolume>("Clouds");
    clouds.volumeSamples = 2;
    clouds.volumeSize = 40.0f;
    Step();
    // The object is still at the origin, so the top slice lies at 40 / 4 = 10.
    EXPECT_FLOAT_EQ(clouds.matrices[0][3].y, 10.0f);

    clouds.GetTransform().SetPosition({5.0f, 50.0f, 0.0f});
    // Position and count change together between two frames. The next set has a spacing of 40 / 2
    // / 5 = 4 and its top at 50 + 10 = 60.
    clouds.volumeSamples = 5;
    Step();
    ASSERT_EQ(clouds.matrices.size(), 5u) << "a new set every frame";
    EXPECT_FLOAT_EQ(clouds.volumeOffset, 4.0f);
    EXPECT_TRUE(test::Along(glm::vec3(clouds.matrices[0][3]), {5.0f, 60.0f, 0.0f}));
    const auto& queued = Graphics().QueuedDraws().Draws();
    // Five slices and the instanced draw; draws left over from the first frame would add three
    // more.
    ASSERT_EQ(queued.size(), 6u) << "only this frame's draws";
    EXPECT_EQ(queued.back().Look->Float("_cloudsPosition"), 50.0f);

    clouds.SetEnabled(false);
    Step();
    EXPECT_TRUE(Graphics().QueuedDraws().Draws().empty()) << "a disabled volume asks for nothing";
}

TEST_F(CloudsVolumeTest, ANegativeCountIsReportedOnceWithTheObjectAndField) {
    auto& clouds = World().CreateObjectWith<CloudsVolume>("Storm");
    clouds.volumeSamples = -3;
    // Three frames with the same bad count, so a report made on every frame would be counted three
    // times.
    Steps(3);
    int reports = 0;
    for (const auto& entry : engine::Log::History())
        if (entry.Text.find("volumeSamples") != std::string::npos) {
            ++reports;
            // The report has to name the object as well as the field, so that the volume can be
            // found in its scene.
            EXPECT_NE(entry.Text.find("Storm"), std::string::npos) << entry.Text;
        }
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(clouds.matrices.empty());
}

TEST_F(CloudsVolumeTest, SceneDataSetsTheCountSizeAndMaterialValues) {
    LoadEffects();
    auto& clouds = On<CloudsVolume>("Clouds");
    EXPECT_EQ(clouds.volumeSamples, 4);
    EXPECT_EQ(clouds.volumeSize, 100.0f);
    EXPECT_EQ(clouds.quadMesh, engine::MeshShape::Plane);
    EXPECT_EQ(clouds.cloudsMaterial.Shader, engine::MaterialShader::LayeredClouds)
        << "the default shader kept";
    EXPECT_EQ(clouds.cloudsMaterial.Color, glm::vec4(1.0f, 0.9f, 0.9f, 0.8f));
    // Loading only fills in the fields; the matrices and draws read below come from a frame.
    Step();
    const engine::Material& look = *Graphics().QueuedDraws().Draws().back().Look;
    EXPECT_FLOAT_EQ(look.Float("_cloudsScale"), 0.01f) << "the scene's own values travel with the slices";
    EXPECT_EQ(look.Float("_cloudsPosition"), 80.0f);
    // The first column is the object's x axis with its scale: 40 long and not turned.
    EXPECT_TRUE(test::Along(glm::vec3(clouds.matrices[0][0]), {40.0f, 0.0f, 0.0f}));
}

} // namespace
