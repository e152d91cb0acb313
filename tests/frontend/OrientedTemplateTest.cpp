/*
 * Checks that a placer given two templates puts into the world only the one matching the project's
 * orientation. Panel() builds a template from one-object scene data, and Place() hands two of them
 * to a placer and runs a step. The tests then look for the copies by object name, so each template
 * needs a name of its own.
 */
#include "FrontendFixture.h"
#include "support/ReasonOf.h"

#include "frontend/OrientedTemplate.h"
#include "kit/PFKSettings.h"

#include "engine/core/Log.h"

namespace {

using Tamberworks::Playframe::OrientedTemplate;
using Tamberworks::Playframe::PFKSettings;
using test::FrontendTest;
using test::Json;
using Orientation = Tamberworks::Shared::Orientation;

// A kept panel made in two copies, one per orientation, placed by the splash.
class OrientedTemplateTest : public FrontendTest {
protected:
    std::shared_ptr<const engine::Template> Panel(const std::string& name) {
        // The object and its template share one name, which is how a test can tell the placed copy
        // with Find().
        const Json scene = {{"objects", Json::array({{{"name", name}}})}};
        auto parsed = engine::ParseSceneData(scene.dump(), name);
        EXPECT_TRUE(parsed) << test::ReasonOf(parsed);
        return std::make_shared<engine::Template>(name, parsed.ValueOr(nullptr));
    }
    // The placing object, with its fields set before it is first active as scene data sets them.
    void Place(std::shared_ptr<const engine::Template> landscape,
               std::shared_ptr<const engine::Template> portrait) {
        auto& object = World().CreateObject("GameStore");
        object.SetSwitchedOn(false);
        auto& placer = object.Add<OrientedTemplate>();
        placer.Landscape = std::move(landscape);
        placer.Portrait = std::move(portrait);
        object.SetSwitchedOn(true);
        Step();
    }
};

TEST_F(OrientedTemplateTest, TheCopyForTheProjectsOrientationIsPlacedAndOnlyThatOne) {
    struct Case {
        Orientation Project;
        const char* Placed;
        const char* NotPlaced;
    };
    for (const Case& c : {Case{Orientation::Landscape, "Store (Landscape)", "Store (Portrait)"},
                          Case{Orientation::Portrait, "Store (Portrait)", "Store (Landscape)"}}) {
        SCOPED_TRACE(c.Placed);
        // A new world for each case, so the copy placed by the first cannot be found in the
        // second.
        StartEngine();
        PFKSettings::Instance().ProjectOrientation = c.Project;
        Place(Panel("Store (Landscape)"), Panel("Store (Portrait)"));
        EXPECT_NE(World().Find(c.Placed), nullptr);
        EXPECT_EQ(World().Find(c.NotPlaced), nullptr);
    }
}

TEST_F(OrientedTemplateTest, AMissingCopyIsAnErrorNamingTheObjectAndNothingIsPlaced) {
    PFKSettings::Instance().ProjectOrientation = Orientation::Portrait;
    // Only the unwanted copy is supplied, so falling back to it would be caught.
    Place(Panel("Store (Landscape)"), nullptr);
    EXPECT_EQ(World().Find("Store (Landscape)"), nullptr) << "the other orientation's copy is no stand-in";
    EXPECT_TRUE(engine::Log::Contains("OrientedTemplate 'GameStore': no Portrait template to place"));
}

} // namespace
