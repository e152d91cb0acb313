// Resources by path under the assets folder.

#include "support/TestEngine.h"

#include "engine/assets/Resources.h"
#include "engine/core/Template.h"

namespace {

TEST(ResourcesTest, FindsJsonResourcesByPathAndMissingOnesAreNone) {
    engine::Resources resources(test::FixtureAssets());
    auto text = resources.LoadText("Records/Sample");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"Greeting\""), std::string::npos);
    EXPECT_FALSE(resources.LoadText("Records/Missing"));
    EXPECT_FALSE(resources.LoadText("Records"));
    EXPECT_FALSE(engine::Template::LoadFrom(resources, "Templates/Missing"));
}

TEST(ResourcesTest, PathsCannotLeaveTheResourcesFolder) {
    engine::Resources resources(test::FixtureAssets());
    for (const char* path :
         {"../scenes/scenes", "/etc/passwd", "Records/../../scenes/scenes", "Records\\Sample", ""}) {
        EXPECT_FALSE(resources.LoadText(path)) << path;
    }
    EXPECT_TRUE(resources.LoadAssetText("scenes/scenes.json"));
    EXPECT_FALSE(resources.LoadAssetText("../CMakeLists.txt"));
}

} // namespace
