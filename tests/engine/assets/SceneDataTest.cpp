// Parsing the scene and template format, and its error messages.

#include "engine/assets/SceneData.h"

#include <fmt/format.h>

#include <gtest/gtest.h>

namespace {

// Feeds JSON text to ParseSceneData and checks both outcomes: the object tree it builds, defaults
// included, and the reason it gives when it refuses. The file name passed beside the text appears
// at the front of error messages, so the tests choose names such as "Bad.json" and look for them.
// The last test generates its input instead of writing it out, to reach nesting depths around the
// scene limit.
TEST(SceneDataTest, ParsesObjectsComponentsAndChildren) {
    const auto result = engine::ParseSceneData(R"({
        "name": "Level",
        "objects": [{
            "name": "Camp", "tag": "Fire", "layer": 8, "active": false,
            "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": {"x": 2},
            "components": [{"type": "Fire", "enabled": false, "fields": {"Fuel": 3}}],
            "children": [{"name": "Logs"}]
        }]
    })",
                                               "Level.json");
    // Value() is read from here on, so a failed parse has to end the test now, with the parser's
    // reason in the output.
    ASSERT_TRUE(result) << result.Reason();
    const auto& camp = result.Value()->Objects.at(0);
    EXPECT_EQ(camp.Name, "Camp");
    EXPECT_EQ(camp.Tag, "Fire");
    EXPECT_EQ(camp.Layer, 8);
    EXPECT_FALSE(camp.Active);
    EXPECT_EQ(camp.Position, glm::vec3(1, 2, 3));
    // The file gives angles in degrees, the object holds a quaternion. Turning +z by it shows the
    // unit and the axis at once: 90 about y takes (0, 0, 1) to (1, 0, 0).
    const glm::vec3 forward = camp.Rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f) << "a quarter turn about y faces +x";
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_EQ(camp.Scale, glm::vec3(2, 1, 1)) << "members missing from a scale keep 1";
    ASSERT_EQ(camp.Components.size(), 1u);
    EXPECT_FALSE(camp.Components[0].Enabled);
    EXPECT_EQ(camp.Components[0].Fields["Fuel"], 3);
    EXPECT_EQ(camp.Children.at(0).Name, "Logs");
    EXPECT_EQ(camp.Children.at(0).Tag, "Untagged");
}

TEST(SceneDataTest, ErrorsNameThePlaceAndTheProblem) {
    struct Case {
        const char* Text;
        const char* Expected;
    };
    // The number rows fail at different stages. 1e400 does not fit a double, so the JSON library
    // itself refuses it; 1e39 is a valid double but above a float's largest value, about 3.4e38,
    // so the scene parser must refuse it. Layer 4294967297 is 2^32 + 1, which cut to 32 bits would
    // be 1, a valid layer, so the range has to be checked before narrowing.
    const Case cases[] = {
        {"{\"objects\": [", "Bad.json: [json.exception.parse_error"},
        {"[]", "expected an object with \"objects\""},
        {"{\"objects\": [{}]}", "objects[0]: an object needs a \"name\""},
        {"{\"objects\": [{\"name\": \"A/B\"}]}", "must be non-empty and contain no '/'"},
        {"{\"objects\": [{\"name\": \"A\", \"colour\": 1}]}", "unknown member \"colour\""},
        {"{\"objects\": [{\"name\": \"A\", \"children\": [{\"name\": \"B\", \"position\": [1]}]}]}",
         "objects[0](A).children[0](B).position: expected [x, y, z]"},
        {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"fields\": {}}]}]}",
         "a component needs a \"type\""},
        {"{\"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}",
         "Bad.json: [json.exception.out_of_range.406] number overflow"},
        {"{\"objects\": [{\"name\": \"A\", \"scale\": {\"y\": 1e39}}]}",
         "objects[0](A).scale.y: expected a number within a float's range"},
        {"{\"objects\": [{\"name\": \"A\", \"layer\": 4294967297}]}",
         "objects[0](A).layer: expected an integer from 0 to 31"},
        {"{\"objects\": [{\"template\": \"Panels/Settings\", \"name\": \"B\"}]}",
         "objects[0]: a template copy takes only \"template\", not \"name\""},
        {"{\"objects\": [{\"name\": \"A\", \"children\": [{\"template\": \"Panels/Settings\"}]}]}",
         "objects[0](A).children[0]: a template copy can only be a root object"},
        {"{\"objects\": [{\"template\": \"../Panels/Settings\"}]}",
         "objects[0].template: \"../Panels/Settings\" is not a resource path"},
        {"{\"objects\": [{\"template\": 3}]}", "objects[0].template: expected a string"},
    };
    for (const auto& c : cases) {
        const auto result = engine::ParseSceneData(c.Text, "Bad.json");
        ASSERT_FALSE(result) << c.Text;
        EXPECT_NE(result.Reason().find(c.Expected), std::string::npos) << c.Text << " gave: " << result.Reason();
    }
}

} // namespace

// Objects nested in "children" add two JSON levels each; a scene nested beyond
// the scene limit is refused with the file and the limit, however deep it goes.
TEST(SceneDataTest, ScenesNestedBeyondTheLimitAreRefused) {
    // Opens every object first and closes them afterwards. nested(1) has four levels: the
    // document, its "objects" list, the object and its empty "children" list.
    const auto nested = [](int objects) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < objects; ++i)
            text += R"({"name": "N", "children": [)";
        for (int i = 0; i < objects; ++i)
            text += "]}";
        return text + "]}";
    };
    // The document, its list and two levels per object.
    const int deepestAccepted = (engine::SceneDepthLimit - 2) / 2;
    const auto accepted = engine::ParseSceneData(nested(deepestAccepted), "Deep.json");
    EXPECT_TRUE(accepted) << accepted.Reason();
    // One object more adds two levels and passes the limit whether it is odd or even. The large
    // counts show that the refusal comes as a message even at 200002 levels.
    for (int objects : {deepestAccepted + 1, 10000, 100000}) {
        const auto refused = engine::ParseSceneData(nested(objects), "Deep.json");
        ASSERT_FALSE(refused) << objects;
        EXPECT_EQ(refused.Reason(),
                  fmt::format("Deep.json: the JSON nests deeper than {} levels", engine::SceneDepthLimit));
    }
}
