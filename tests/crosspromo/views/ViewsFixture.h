#pragma once
// The advertising fixture with analytics started (so display and tap reports
// are seen as analytics events), the view types registered, a manager on the
// wrapper's object, and helpers to build a view from its shipped template,
// tap an element as a finger would, and make short clips in the data folder
// (the creative cache's root).

#include "tests/ads/AdsFixture.h"

#include "support/VideoFiles.h"

#include "crosspromo/TamberAds.h"
#include "crosspromo/views/CrossPromoViewTypes.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/services/RecordedLinks.h"
#include "engine/ui/UiHitTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

using Tamberworks::TamberAds::TamberAds;

inline constexpr const char* kPrefabs = "Tamberworks/AdRelay/TamberAds/Prefabs/";

class ViewsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Tamberworks::TamberAds::RegisterCrossPromoViewTypes();
        RelaySettings::Instance().MEDKEY_Google = "k";
        AdRelay& relay = CreateRelay();
        relay.InitializeMediation();
        manager_ = relay.Owner().Get<TamberAds>();
        if (!manager_) manager_ = &relay.Owner().Add<TamberAds>();
        RunReal(relay.AdTimer() + 0.5); // past the first interstitial interval
    }

    TamberAds& Manager() { return *manager_; }

    // A copy of the template of that name ("InterstitialAd") in that orientation.
    engine::SceneObject& Build(const std::string& name, const std::string& orientation = "Landscape") {
        const auto source =
            engine::Template::LoadFrom(World().GetResources(), kPrefabs + orientation + "/" + name);
        EXPECT_TRUE(source) << "no template " << name << " (" << orientation << ")";
        engine::SceneObject* view = source ? World().Spawn(*source) : nullptr;
        EXPECT_NE(view, nullptr);
        return *view;
    }
    template <class View>
    View& BuildView(const std::string& name, const std::string& orientation = "Landscape") {
        View* view = Build(name, orientation).template Get<View>();
        EXPECT_NE(view, nullptr) << name << " carries no " << View::TypeName;
        return *view;
    }

    // Presses and lets go at the element's centre, as a finger would; fails the test when it cannot be
    // tapped.
    void Tap(const engine::SceneObject& element) {
        const engine::ClickCheck check = engine::CheckClick(World(), World().GetScreen(), element);
        ASSERT_TRUE(check.Ok) << element.Name() << ": " << check.Why;
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerDown, check.Point));
        World().GetInput().Push(engine::InputEvent::At(engine::InputEvent::Kind::PointerUp, check.Point));
        Step();
    }
    bool Tappable(const engine::SceneObject& element) {
        return engine::CheckClick(World(), World().GetScreen(), element).Ok;
    }

    // A clip of `seconds` in the creative cache (one colour a second).
    std::string Clip(const std::string& name, int seconds) {
        ClipSpec spec;
        spec.Colours.clear();
        for (int i = 0; i < seconds; ++i)
            spec.Colours.push_back(i % 2 ? "lime" : "red");
        return MakeClip(data_.Path() / "42" / name, spec).string();
    }

    const std::vector<std::string>& OpenedLinks() {
        return dynamic_cast<engine::RecordedLinks&>(World().GetServices().Links()).Opened();
    }
    // The analytics events the views sent, as "Show tamberadnative Game".
    std::vector<std::string> AdEvents() {
        std::vector<std::string> events;
        for (const auto& event : Analytics().Events()) {
            if (event.Kind == "ad")
                events.push_back(event.Status + " " + event.AdSource + " " + event.Placement);
        }
        return events;
    }

    TamberAds* manager_ = nullptr;
};

} // namespace test
