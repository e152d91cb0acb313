// A picture file replaced at the same path (a newer creative downloaded over
// the cached one, written beside it and renamed into place) is drawn as the
// new picture, whether the view gets a new texture asset or keeps its own.

#include "RenderFixture.h"

#include "desktop/render/Screenshot.h"
#include "engine/ui/TextureImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace rendertest;

class TextureFileReplacedTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("texture-replaced-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        file_ = folder_ / "icon.png";
        image_ = &Element("Icon", {20.0f, 20.0f}, {40.0f, 40.0f}).Add<engine::TextureImage>();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        RendererTest::TearDown();
    }

    // A solid picture written beside the file and renamed over it, as the creative cache does.
    void Replace(glm::vec3 colour, int size) {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < size * size; ++i)
            for (float c : {colour.r, colour.g, colour.b, 1.0f})
                pixels.push_back(static_cast<uint8_t>(c * 255.0f));
        const auto partial = folder_ / "icon.png.part";
        const engine::Status written = desktop::WritePng(partial, size, size, pixels);
        ASSERT_TRUE(written) << (written ? "" : written.Reason());
        std::filesystem::rename(partial, file_);
    }
    void ReplaceWithBytes(const std::string& bytes) {
        std::ofstream(folder_ / "icon.png.part", std::ios::binary) << bytes;
        std::filesystem::rename(folder_ / "icon.png.part", file_);
    }
    std::shared_ptr<engine::Texture> NewAsset() const {
        auto texture = std::make_shared<engine::Texture>();
        texture->File = file_;
        return texture;
    }
    glm::vec3 Shown() { return At(Frame(), 40, 40); }

    std::filesystem::path folder_, file_;
    engine::TextureImage* image_ = nullptr;
};

const glm::vec3 Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, White{1, 1, 1};

TEST_F(TextureFileReplacedTest, ANewAssetOfAReplacedFileShowsTheNewPicture) {
    // Same size and different size: the modification time alone must tell them apart.
    Replace(Red, 4);
    image_->Texture = NewAsset();
    EXPECT_TRUE(Near(Shown(), Red));
    Replace(Green, 4);
    image_->Texture = NewAsset();
    EXPECT_TRUE(Near(Shown(), Green)) << "a picture of the same size";
    Replace(Blue, 8);
    image_->Texture = NewAsset();
    EXPECT_TRUE(Near(Shown(), Blue)) << "a picture of another size";
}

TEST_F(TextureFileReplacedTest, TheSameAssetShowsItsFileAfterTheFileIsReplaced) {
    // A freed asset's address taken by the next one is this case too.
    Replace(Red, 4);
    auto asset = NewAsset();
    image_->Texture = asset;
    EXPECT_TRUE(Near(Shown(), Red));
    Replace(Green, 4);
    EXPECT_TRUE(Near(Shown(), Green));
    EXPECT_TRUE(Near(Shown(), Green)) << "and keeps it";
}

TEST_F(TextureFileReplacedTest, AFileThatFailedToDecodeIsTriedAgainOnceReplaced) {
    ReplaceWithBytes("not a picture");
    image_->Texture = NewAsset();
    EXPECT_TRUE(Near(Shown(), White)) << "an unreadable file is drawn white";
    Replace(Green, 4);
    image_->Texture = NewAsset();
    EXPECT_TRUE(Near(Shown(), Green));
}

} // namespace
