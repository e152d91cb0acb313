// The layout rules refuse each planted fault and pass the tidy screen they
// were planted in, so the check over every screen and shape cannot pass by
// looking at nothing.

#include "LayoutRules.h"

#include <gtest/gtest.h>

namespace {

using layout::Element;

Element Button(std::string path, layout::Box rect, bool tappable = true, std::string why = "") {
    Element e;
    e.Path = std::move(path);
    e.Rect = rect;
    e.Button = true;
    e.Tappable = tappable;
    e.Why = std::move(why);
    return e;
}

Element Text(std::string path, layout::Box rect, float width) {
    Element e;
    e.Path = std::move(path);
    e.Rect = rect;
    e.Text = true;
    e.TextWidth = width;
    return e;
}

Element Picture(std::string path, layout::Box rect) {
    Element e;
    e.Path = std::move(path);
    e.Rect = rect;
    return e;
}

// A 720x1600 portrait phone with a 40 px inset at the top and bottom: a title,
// two buttons in a column, an ad slot below them, and a closed dialogue.
layout::Screen Phone() { return {720, 1600, {0, 40, 0, 40}, {"IconAd"}, {"Dialogue/Panel", "Store/Panel"}}; }

std::vector<Element> TidyMenu() {
    return {Text("Menu/Title", {60, 100, 660, 200}, 420), Button("Menu/Play", {160, 400, 560, 500}),
            Text("Menu/Play/Label", {180, 410, 540, 490}, 120), Button("Menu/Quit", {160, 520, 560, 620}),
            Picture("IconAd", {260, 1300, 460, 1500}), Button("IconAd/Tap", {260, 1300, 460, 1500})};
}

TEST(LayoutRulesTest, ATidyScreenKeepsEveryRule) {
    EXPECT_EQ(layout::BrokenRules(TidyMenu(), Phone()), std::vector<std::string>{});
}

TEST(LayoutRulesTest, EachPlantedFaultIsRefusedByName) {
    struct Case {
        const char* Fault;
        std::vector<Element> Extra; // drawn over the tidy menu
        const char* Said;           // a piece of the one refusal
    };
    const std::vector<Case> cases = {
        {"a button under the notch", {Button("Menu/Share", {160, 10, 560, 90})}, "'Menu/Share' at [160,10 560,90] is not inside the safe area"},
        {"a button off the right edge", {Button("Menu/Share", {600, 700, 760, 780})}, "not inside the safe area"},
        {"text off the bottom", {Text("Menu/Tip", {60, 1540, 660, 1590}, 300)}, "'Menu/Tip' at"},
        {"two buttons touching", {Button("Menu/Share", {160, 490, 560, 515})}, "the buttons 'Menu/Play'"},
        {"an ad over a button", {Picture("IconAd/Frame", {100, 450, 300, 510})}, "the ad 'IconAd/Frame'"},
        {"a covered button", {Button("Menu/Share", {160, 700, 560, 800}, false, "covered by 'Menu/Sign'")},
         "'Menu/Share' cannot be tapped at its centre: covered by 'Menu/Sign'"},
        {"text wider than its rectangle", {Text("Menu/Tip", {60, 700, 260, 760}, 240)}, "'Menu/Tip' is cut off"},
        {"two dialogues at once",
         {Picture("Dialogue/Panel", {60, 300, 660, 900}), Picture("Store/Panel", {60, 300, 660, 900})},
         "2 modal panels are open at once: 'Dialogue/Panel', 'Store/Panel'"},
        {"a dialogue's own button covered",
         {Picture("Dialogue/Panel", {60, 300, 660, 900}),
          Button("Dialogue/Panel/Accept", {100, 800, 300, 880}, false, "covered by 'Toast'")},
         "'Dialogue/Panel/Accept' cannot be tapped"},
    };
    for (const auto& c : cases) {
        auto elements = TidyMenu();
        elements.insert(elements.end(), c.Extra.begin(), c.Extra.end());
        const auto broken = layout::BrokenRules(elements, Phone());
        ASSERT_EQ(broken.size(), 1u) << c.Fault << ":\n" << ::testing::PrintToString(broken);
        EXPECT_NE(broken[0].find(c.Said), std::string::npos) << c.Fault << ": " << broken[0];
    }
}

TEST(LayoutRulesTest, ButtonsBehindTheOpenDialogueNeedNotBeTappable) {
    auto elements = TidyMenu();
    elements[1].Tappable = false; // Menu/Play, now behind the dialogue
    elements[1].Why = "covered by 'Dialogue/Panel'";
    elements.push_back(Picture("Dialogue/Panel", {0, 40, 720, 1560}));
    elements.push_back(Button("Dialogue/Panel/Accept", {100, 800, 620, 900}));
    elements.push_back(Button("Dialogue/Panel/Close", {160, 400, 560, 500})); // where Play lies behind
    elements.push_back(Button("Dialogue/Panel/Locked", {100, 1000, 620, 1100}, false, "it is not interactable"));
    EXPECT_EQ(layout::BrokenRules(elements, Phone()), std::vector<std::string>{});
    // Drawn after the dialogue, the same refusal is a fault.
    std::rotate(elements.begin() + 1, elements.begin() + 2, elements.end());
    const auto broken = layout::BrokenRules(elements, Phone());
    ASSERT_EQ(broken.size(), 2u) << ::testing::PrintToString(broken);
    EXPECT_NE(broken[0].find("the buttons 'Dialogue/Panel/Close'"), std::string::npos) << broken[0];
    EXPECT_NE(broken[1].find("'Menu/Play' cannot be tapped"), std::string::npos) << broken[1];
}

TEST(LayoutRulesTest, AnAdIsOverAButtonOnlyWhenDrawnInFrontOfIt) {
    // A panel opened over the menu covers the menu's ad: its buttons where
    // the ad lies behind are not under the ad.
    auto elements = TidyMenu();
    elements.push_back(Picture("Store/Panel", {0, 40, 720, 1560}));
    elements.push_back(Button("Store/Panel/Close", {260, 1350, 460, 1450}));
    EXPECT_EQ(layout::BrokenRules(elements, Phone()), std::vector<std::string>{});
    // The ad (and its own tap area) drawn after the panel covers its Close.
    std::rotate(elements.begin() + 4, elements.begin() + 6, elements.end());
    const auto broken = layout::BrokenRules(elements, Phone());
    ASSERT_EQ(broken.size(), 2u) << ::testing::PrintToString(broken);
    EXPECT_NE(broken[0].find("the buttons 'Store/Panel/Close'"), std::string::npos) << broken[0];
    EXPECT_NE(broken[1].find("the ad 'IconAd' [260,1300 460,1500] lies over the button 'Store/Panel/Close'"),
              std::string::npos)
        << broken[1];
}

TEST(LayoutRulesTest, AnEmptyOrMalformedReportIsRefused) {
    EXPECT_EQ(layout::BrokenRules({}, Phone()), std::vector<std::string>{"the layout has no elements"});
    std::vector<Element> elements;
    std::string why;
    EXPECT_FALSE(layout::ReadElements(nlohmann::json::object(), elements, &why));
    EXPECT_FALSE(layout::ReadElements(nlohmann::json::parse(R"([{"Path":"A","Rect":[1,2,3]}])"), elements, &why));
    EXPECT_NE(why.find("four numbers"), std::string::npos) << why;
    ASSERT_TRUE(layout::ReadElements(
        nlohmann::json::parse(R"([{"Path":"A","Rect":[1,2,3,4],"Button":true,"Text":true,"TextWidth":9}])"),
        elements, &why));
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_TRUE(elements[0].Button);
    EXPECT_FALSE(elements[0].Tappable);
    EXPECT_EQ(elements[0].TextWidth, 9.0f);
}

} // namespace
