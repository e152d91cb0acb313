// An element that hides under modals: out of sight while any of its panels
// is up or any dialogue holds the screen, back when they close, and the
// game's own switching of the element left alone.

#include "support/TestEngine.h"

#include "kit/HideUnderModals.h"

#include "engine/core/World.h"
#include "engine/services/EngineServices.h"
#include "engine/ui/ControlGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Tamberworks::Playframe::HideUnderModals;

// The fixture sets up a banner with a control group and the hiding component, plus two panels
// listed as its modals. Each test switches panels or dialogues, runs a step so the component can
// respond, and then reads the group's alpha. Visibility is judged by alpha because the banner's
// own switch belongs to the game and must not be changed by the component.
class HideUnderModalsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterType<HideUnderModals>();
        engine::RegisterType<engine::ControlGroup>();
        briefing_ = &World().CreateObject("LevelBrief");
        result_ = &World().CreateObject("LevelFailed");
        // Both panels start switched off; one that was up would hide the banner before the first
        // case opens anything.
        briefing_->SetSwitchedOn(false);
        result_->SetSwitchedOn(false);
        banner_ = &World().CreateObject("Objective");
        group_ = &banner_->Add<engine::ControlGroup>();
        auto& hide = banner_->Add<HideUnderModals>();
        hide.Modals = {briefing_, result_};
        Step();
    }
    float Alpha() { return group_->Alpha(); }

    engine::SceneObject* briefing_ = nullptr;
    engine::SceneObject* result_ = nullptr;
    engine::SceneObject* banner_ = nullptr;
    engine::ControlGroup* group_ = nullptr;
};

TEST_F(HideUnderModalsTest, TheBannerIsOutOfSightWhileAnyModalIsUp) {
    auto& dialogs = World().GetServices().Dialogs();
    // Opening the last case stores its turn number here and closing hands it back to EndTurn. Both
    // lambdas capture it by reference, so it must outlive the table.
    int turn = 0;
    struct Case {
        const char* Name;
        std::function<void()> Open, Close;
    };
    // The first two cases use panels from the Modals list, the last two use the dialogue service,
    // which the list does not mention. Each case must close what it opened, or the next one would
    // start with the banner already hidden.
    const Case cases[] = {
        {"briefing", [&] { briefing_->SetSwitchedOn(true); }, [&] { briefing_->SetSwitchedOn(false); }},
        {"result panel", [&] { result_->SetSwitchedOn(true); }, [&] { result_->SetSwitchedOn(false); }},
        {"alert", [&] { dialogs.Show({"Purchase Failed", "You need 500 coins.", {}, {}}); },
         [&] { dialogs.AnswerTop(0); }},
        {"dialogue of its own", [&] { turn = dialogs.WaitTurn("Consent", {}); }, [&] { dialogs.EndTurn(turn); }},
    };
    ASSERT_FLOAT_EQ(Alpha(), 1.0f) << "nothing covers it at first";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Open();
        Step();
        EXPECT_FLOAT_EQ(Alpha(), 0.0f);
        c.Close();
        Step();
        EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    }
}

TEST_F(HideUnderModalsTest, TheGamesOwnSwitchingIsKept) {
    banner_->SetSwitchedOn(false);
    briefing_->SetSwitchedOn(true);
    Step();
    briefing_->SetSwitchedOn(false);
    Step();
    // Had the component hidden the banner through this switch, closing the briefing would have
    // switched it on again against the game's wish.
    EXPECT_FALSE(banner_->IsSwitchedOn()) << "the game hid it; closing a modal does not show it";
    banner_->SetSwitchedOn(true);
    briefing_->SetSwitchedOn(true);
    Step();
    // The two states are independent: the switch says on, as the game asked, while alpha stays 0
    // because the briefing is still up.
    EXPECT_TRUE(banner_->IsSwitchedOn());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "switched on under a modal, it stays out of sight";
}

} // namespace
