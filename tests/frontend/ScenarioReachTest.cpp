// The front end as a player reaches it: buttons wired in scene data to the
// screens' operations, tapped through the scenario runner's hit testing, and
// alerts answered with its dialog step, so QA scripts can drive a purchase.

#include "FrontendFixture.h"

#include "kit/PFKSettings.h"

#include "engine/scenario/ScenarioRunner.h"
#include "engine/scenario/ScriptParser.h"

#include <gmock/gmock.h>

namespace {

using test::Json;

// Builds a small scene as JSON (a menu button, a store panel with one item and a close button) and
// plays a purchase in it with a headless text script. The static helpers return scene objects,
// which the test nests under one canvas; the store and menu parts then point into that canvas by
// path. Wiring runs both ways: a button names a target object and a method, while the store and
// the menu hold references back to canvas objects. Renaming an object therefore means changing
// those references and the script's paths together. EnterScene has to come before Run, because the
// script acts on the loaded scene.
class ScenarioReachTest : public test::FrontendTest {
protected:
    static Json Rect(double x, double y) {
        return {{"type", "UiRect"}, {"fields", {{"PivotOffset", {x, y}}, {"SizeOverAnchors", {160, 60}}}}};
    }
    static Json WiredButton(const std::string& name, double x, double y, Json calls,
                            Json children = Json::array()) {
        Json button = {{"name", name},
                       {"components", Json::array({Rect(x, y),
                                                   {{"type", "Image"}},
                                                   {{"type", "Button"}, {"fields", {{"OnClick", calls}}}}})}};
        // The key is left out when there are no children, so a plain button carries no empty list.
        if (!children.empty()) button["children"] = children;
        return button;
    }
    // The item's labels lie on top of its button: Name has the same offset and size as the button
    // itself. CatchesTaps is off so that a tap there reaches the button and not the text.
    static Json Label(const std::string& name, double x, double y) {
        return {{"name", name},
                {"components",
                 Json::array({Rect(x, y), {{"type", "TextLabel"}, {"fields", {{"CatchesTaps", false}}}}})}};
    }
    // A parse error is reported with EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value; the run still follows it.
    std::pair<int, std::string> Run(const std::string& text) {
        const auto parsed = engine::scenario::ParseScript(text);
        EXPECT_TRUE(parsed.Ok());
        std::string summary;
        const int code = engine::scenario::RunScenarioHeadless(Engine(), parsed.Value, &summary);
        return {code, summary};
    }
};

TEST_F(ScenarioReachTest, APlayerBuysFromTheStoreThroughTheMenuWithTapsAndAnAnswer) {
    // The coins equal the item's price, the smallest sum that can pay for it, so the purchase has
    // to leave 250 - 250 = 0.
    Progress(250);
    Tamberworks::Playframe::PFKSettings::Instance().EnableGameStore = true;
    // The item's own call list is empty: the store's ItemButton reference is what ties a tap on it
    // to a purchase.
    const Json item =
        WiredButton("Bullets", 0, 0, Json::array(),
                    Json::array({Label("Name", 0, 0), Label("Price", 0, -30), Part("Icon", "Image")}));
    const Json canvas = {
        {"name", "Canvas"},
        {"components", Json::array({{{"type", "Canvas"}}})},
        {"children",
         Json::array(
             {WiredButton("GameStore", -300, 200,
                          Json::array({{{"target", "Menu"}, {"method", "OpenGameStore"}}})),
              {{"name", "StorePanel"},
               {"children", Json::array({Label("Coins", 300, 200), item,
                                         WiredButton("Close", 300, -200,
                                                     Json::array({{{"target", "Store"},
                                                                   {"method", "CloseStore"}}}))})}}})}};
    const Json store =
        Part("Store", "PFK_StoreManager",
             {{"VirtualItems", Json::array({{{"Name", "Bullets"},
                                             {"Identifier", "onehundred_bullets"},
                                             {"Price", 250},
                                             {"ItemButton", Ref("Canvas/StorePanel/Bullets", "Button")}}})},
              {"StorePanel", Ref("Canvas/StorePanel")},
              {"Coins", Ref("Canvas/StorePanel/Coins", "TextLabel")}});
    const Json menu =
        Part("Menu", "PFK_MainMenu", {{"MainMenuUI", {{"GameStore", Ref("Canvas/GameStore")}}}});
    EnterScene("MainMenu", Json::array({canvas, store, menu}));
    // Nothing in the scene data marks the panel inactive, so the first check needs start-up code
    // to have hidden it within a frame. The save file is checked before the last dialog is
    // answered, so writing it must not wait for Ok.
    const auto [code, summary] = Run("wait 1 frame\n"
                                     "expect inactive Canvas/StorePanel\n"
                                     "click Canvas/GameStore\n"
                                     "expect text Canvas/StorePanel/Coins == \"250\"\n"
                                     "click Canvas/StorePanel/Bullets\n"
                                     "dialog answer Purchase\n"
                                     "expect log \"One Hundred Bullets\"\n"
                                     "expect text Canvas/StorePanel/Coins == \"0\"\n"
                                     "expect json SavedGame.json Coins == 0\n"
                                     "dialog answer Ok\n"
                                     "click Canvas/StorePanel/Close\n"
                                     "expect inactive Canvas/StorePanel\n");
    EXPECT_EQ(code, 0) << summary;
}

} // namespace
