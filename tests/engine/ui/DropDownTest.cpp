// Drop-downs: the open list on top of everything (drawn last, reached first),
// choosing by tapping, closing by tapping elsewhere, clamped indices and
// change events that run once per change.

#include "ControlsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/ui/UiHitTest.h"

#include <string>
#include <vector>

namespace {

using test::ControlsTest;

// The drop-down is centred at (640, 460); its rows open below it, 40 high:
// option 0 centred at y 420, option 1 at 380, option 2 at 340.
constexpr glm::vec2 Box{640, 460};
glm::vec2 RowCentre(int option) {
    return {640, 420 - 40 * option};
}

class DropDownTest : public ControlsTest {
public:
    void SetUp() override {
        ControlsTest::SetUp();
        canvas_ = &MakeCanvas();
        control_ = &MakeDropDown(*canvas_, "Quality", {0, 100}, {"Low", "Medium", "High"});
        control_->Changed.Subscribe([this](int index) { changes_.push_back(index); });
        control_->OnChanged.AddListener([this] { ++wiredCalls_; });
        // A later canvas with a button under where the list opens, and one elsewhere.
        auto& overlay = MakeCanvas("Overlay", 5);
        MakeButton(overlay, "Under", {0, 20}, {200, 30}).OnClick.AddListener([this] { ++clicksUnder_; });
        MakeButton(*canvas_, "Elsewhere", {-400, -250}).OnClick.AddListener([this] { ++clicksElsewhere_; });
    }
    std::string Caption() { return control_->Caption->Value; }

    engine::SceneObject* canvas_ = nullptr;
    engine::DropDown* control_ = nullptr;
    std::vector<int> changes_;
    int wiredCalls_ = 0;
    int clicksUnder_ = 0;
    int clicksElsewhere_ = 0;
};

TEST_F(DropDownTest, ATapOpensTheListOverEverythingElse) {
    EXPECT_EQ(Caption(), "Low");
    Tap(Box);
    ASSERT_TRUE(control_->IsOpen());
    // Drawn last: after the later canvas's button.
    std::vector<std::string> order;
    engine::VisitUi(World(), World().GetScreen(),
                    [&](const engine::UiNode& node) { order.push_back(node.Object->Path()); });
    const auto at = [&](const std::string& path) {
        return std::find(order.begin(), order.end(), path) - order.begin();
    };
    EXPECT_LT(at("Overlay/Under"), at("Canvas/Quality/Catcher"));
    EXPECT_LT(at("Canvas/Quality/Catcher"), at("Canvas/Quality/List"));
    EXPECT_LT(at("Canvas/Quality/List"), at("Canvas/Quality/List/Option 2/Text"));
    // Reached first: the row, not the button drawn under it.
    const auto hit = engine::HitTest(World(), World().GetScreen(), RowCentre(1));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Object->Path(), "Canvas/Quality/List/Option 1");
    // The rows say their options, the selected one highlighted.
    for (int option = 0; option < 3; ++option) {
        engine::SceneObject* row = control_->Row(option);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(RectOf(*row).Centre(), RowCentre(option));
        EXPECT_EQ(row->GetTransform().FindChild("Text")->Owner().Get<engine::TextLabel>()->Value,
                  control_->Options()[static_cast<size_t>(option)]);
        EXPECT_EQ(row->Get<engine::Image>()->Color,
                  option == 0 ? control_->SelectedRowColor : control_->RowColor);
    }
}

TEST_F(DropDownTest, TappingAnOptionSelectsItClosesTheListAndAnnouncesItOnce) {
    Tap(Box);
    Tap(RowCentre(2));
    EXPECT_EQ(control_->Selected(), 2);
    EXPECT_EQ(Caption(), "High");
    EXPECT_FALSE(control_->IsOpen());
    EXPECT_EQ(World().Find("Canvas/Quality/List"), nullptr) << "the list's objects are gone";
    EXPECT_EQ(changes_, (std::vector<int>{2}));
    EXPECT_EQ(wiredCalls_, 1);
    EXPECT_EQ(clicksUnder_, 0) << "the row took the tap";
    // Choosing the option already selected closes the list and changes nothing.
    Tap(Box);
    Tap(RowCentre(2));
    EXPECT_FALSE(control_->IsOpen());
    EXPECT_EQ(changes_, (std::vector<int>{2}));
    // With the list closed, the button under it is reachable again.
    Tap(RowCentre(1));
    EXPECT_EQ(clicksUnder_, 1);
}

TEST_F(DropDownTest, ATapOutsideClosesTheListAndReachesNothingBehindIt) {
    Tap(Box);
    Tap({240, 110}); // where the other button is
    EXPECT_FALSE(control_->IsOpen());
    EXPECT_EQ(clicksElsewhere_, 0);
    EXPECT_EQ(control_->Selected(), 0);
    Tap({240, 110});
    EXPECT_EQ(clicksElsewhere_, 1);
    // A tap on the drop-down itself while open lands on the catcher too: it closes.
    Tap(Box);
    Tap(Box);
    EXPECT_FALSE(control_->IsOpen());
    EXPECT_TRUE(changes_.empty());
}

TEST_F(DropDownTest, PressAndReleaseMustBeOnTheSameOption) {
    Tap(Box);
    Press(RowCentre(0));
    Release(RowCentre(2));
    EXPECT_TRUE(control_->IsOpen());
    EXPECT_EQ(control_->Selected(), 0);
    Press(RowCentre(1));
    Release(RowCentre(1));
    EXPECT_EQ(control_->Selected(), 1);
}

TEST_F(DropDownTest, IndicesFromCodeAreClampedWithAWarning) {
    control_->SetSelected(1);
    control_->SetSelected(1);
    control_->SetSelected(7);
    EXPECT_EQ(control_->Selected(), 2);
    EXPECT_TRUE(engine::Log::Contains(
        "Drop-down on 'Canvas/Quality' has options 0 to 2; index 7 given to it is set to 2"));
    control_->SetSelected(-4);
    EXPECT_EQ(changes_, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(Caption(), "Low");
    // Fewer options pull the selection in without an event; none leaves nothing selected.
    control_->SetSelected(2);
    control_->SetOptions({"Off", "On"});
    EXPECT_EQ(control_->Selected(), 1);
    EXPECT_EQ(Caption(), "On");
    control_->SetOptions({});
    EXPECT_EQ(control_->Selected(), -1);
    EXPECT_EQ(Caption(), "");
    EXPECT_EQ(changes_, (std::vector<int>{1, 2, 0, 2}));
}

TEST_F(DropDownTest, ListOpensAboveWhenTheScreenHasNoRoomBelow) {
    auto& low = MakeDropDown(*canvas_, "Low", {300, -320}, {"A", "B", "C"}); // its box spans y 20 to 60
    Tap({940, 40});
    ASSERT_TRUE(low.IsOpen());
    EXPECT_EQ(RectOf(*low.Row(0)).Min.y, 60.0f + 80.0f) << "the first row stays next to the box";
    EXPECT_EQ(RectOf(*low.Row(2)).Min.y, 60.0f);
}

TEST_F(DropDownTest, ListsDoNotOpenForTapsThePlayerCouldNotMake) {
    control_->Interactable = false;
    Tap(Box);
    EXPECT_FALSE(control_->IsOpen());
    control_->Interactable = true;
    canvas_->Add<engine::ControlGroup>().Interactable = false;
    Tap(Box);
    EXPECT_FALSE(control_->IsOpen());
}

TEST_F(DropDownTest, HidingAnOpenDropDownClosesItsList) {
    Tap(Box);
    control_->Owner().SetSwitchedOn(false);
    control_->Owner().SetSwitchedOn(true);
    EXPECT_FALSE(control_->IsOpen());
    Step();
    Tap({240, 110});
    EXPECT_EQ(clicksElsewhere_, 1) << "no catcher is left behind";
}

// A quick tap puts its press and release in one frame; the panel that its
// click opens must not take the same tap as its own.
TEST_F(DropDownTest, APanelATapOpensDoesNotTakeThatTapToo) {
    auto& panel = MakeCanvas("Panel", 10);
    panel.SetSwitchedOn(false);
    auto& second = MakeDropDown(panel, "Look", {-400, -250}, {"Off", "On"});
    // "Elsewhere" lies under the hidden drop-down; its click shows the panel.
    World().Find("Canvas/Elsewhere")->Get<engine::Button>()->OnClick.AddListener([&] { panel.SetSwitchedOn(true); });
    Tap({240, 110});
    EXPECT_EQ(clicksElsewhere_, 1);
    ASSERT_TRUE(panel.IsSwitchedOn());
    EXPECT_FALSE(second.IsOpen()) << "the tap that showed the panel opened its drop-down";
    Tap({240, 110});
    EXPECT_TRUE(second.IsOpen()) << "the next tap is the panel's";
}

TEST_F(DropDownTest, AnIndexOutOfRangeInSceneDataIsClampedWithAWarning) {
    ASSERT_TRUE(Engine().Scenes().ChangeSceneNow("Controls"));
    const auto* quality = World().Find("Canvas/Quality")->Get<engine::DropDown>();
    EXPECT_EQ(quality->Selected(), 2);
    EXPECT_EQ(quality->Caption->Value, "High");
    EXPECT_TRUE(engine::Log::Contains(
        "Drop-down on 'Canvas/Quality' has options 0 to 2; index 5 in its scene data is set to 2"));
}

} // namespace
