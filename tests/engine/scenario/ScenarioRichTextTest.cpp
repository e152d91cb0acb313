// `expect text` on a rich-text label compares what the player reads.

#include "ScenarioFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RichTextLabel.h"

namespace {

using test::ScenarioTest;

// The label holds markup in its Value, yet the equality check matches only the words, and a search
// for the tag finds nothing.
TEST_F(ScenarioTest, TextChecksOfARichLabelSeeTheShownText) {
    auto& hint = World().CreateObject("Hint", &World().Find("Canvas")->GetTransform());
    hint.Add<engine::RichTextLabel>().Value = "<b>INTERACT</b> <color=#FFD700>Wood</color>";
    auto outcome = Run("expect text Canvas/Hint == \"INTERACT Wood\"\n"
                       "expect not text Canvas/Hint contains \"<b>\"\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    // Dropping "Wood" must fail, which shows that the whole text is compared; the failure message
    // quotes the shown text too.
    outcome = Run("expect text Canvas/Hint == \"INTERACT\"\n");
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 1: expect text Canvas/Hint == \"INTERACT\": found \"INTERACT Wood\"");
}

} // namespace
