// The state animator on the simulated clock: values at sample times, triggers
// between states, calls once at their time (also when a frame skips past it,
// and once per pass of a loop), real time at time scale 0, and records that
// are missing or unreadable leaving their object as it is.

#include "support/TestEngine.h"

#include "engine/animation/StateAnimator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

#include <string>
#include <vector>

namespace {

// Receives the animations' calls by name, as a scene's behaviours do.
class AnimationProbe : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "AnimationProbe";

    int FadesCompleted = 0;
    int Pulses = 0;
    std::vector<std::string> Notes;
    // Makes the probe set a trigger from inside a call, while the animator is still busy with the
    // state that made the call. Off unless a test asks for it.
    bool FadeInWhenDark = false;

    // These names are what the records' "Method" entries must match, since calls find their method
    // by name.
    static void Methods(engine::MethodTable& m) {
        m.Add("OnFadeCompleted", &AnimationProbe::OnFadeCompleted);
        m.Add("CountPulse", &AnimationProbe::CountPulse);
        // The one method here with a parameter: it shows that a call's argument arrives.
        m.Add("Note", &AnimationProbe::Note);
    }
    void OnFadeCompleted() {
        ++FadesCompleted;
        // What a scene fader does at the end of its fade-out: load, then fade back in.
        if (FadeInWhenDark) Owner().Get<engine::StateAnimator>()->SetTrigger("FadeIn");
    }
    void CountPulse() { ++Pulses; }
    void Note(std::string note) { Notes.push_back(std::move(note)); }
};

// Gives the tests short ways to spawn a template and reach the parts the animations act on. The
// accessors dereference what Get returns, so they are only for objects that carry the component.
class StateAnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        // Registered before the engine's own set-up, so the type is known by the time a template
        // that carries the probe is loaded.
        engine::RegisterType<AnimationProbe>();
        EngineTest::SetUp();
    }
    engine::SceneObject& Spawn(const char* templatePath) {
        auto source = World().Assets().Load<engine::Template>(templatePath);
        EXPECT_TRUE(source) << templatePath;
        engine::SceneObject* object = World().Spawn(*source);
        EXPECT_NE(object, nullptr);
        return *object;
    }
    static engine::StateAnimator& Animator(engine::SceneObject& object) {
        return *object.Get<engine::StateAnimator>();
    }
    static AnimationProbe& Probe(engine::SceneObject& object) { return *object.Get<AnimationProbe>(); }
    static float Alpha(engine::SceneObject& object) { return object.Get<engine::ControlGroup>()->Alpha(); }
};

// Frames of 1/16 s, so state times add up exactly.
constexpr double Sixteenth = 1.0 / 16.0;

// The fader's "FadeOut" drives two values at different speeds: the group's alpha goes from 0 to 1
// in half a second, the shade's from 0.5 to 1 in a quarter.
TEST_F(StateAnimatorTest, ValuesFollowTheirKeysAtEachTimeOfTheState) {
    engine::SceneObject& fader = Spawn("Templates/Fader");
    auto& animator = Animator(fader);
    EXPECT_EQ(animator.CurrentState(), "Clear");
    EXPECT_FLOAT_EQ(Alpha(fader), 0.0f) << "the start state's values apply on creation";
    ASSERT_TRUE(animator.SetTrigger("FadeOut"));
    auto& shade = *fader.GetTransform().FindChild("Shade")->Owner().Get<engine::Image>();
    // No frame has run since the trigger, so this value was set by SetTrigger itself. Waiting for
    // the next step would show the old state's values for a frame.
    EXPECT_FLOAT_EQ(shade.Color.a, 0.5f) << "the new state's first values apply at once";
    struct Sample {
        int Frames; // since the trigger
        float Alpha, Shade;
    };
    // Each frame adds 0.125 to both values: after 2 frames the group is at 0.25 and the shade at
    // 0.75. The shade is done after 4 frames, the group after 8, and the row with 12 checks that
    // both then hold.
    const Sample samples[] = {
        {1, 0.125f, 0.625f}, {2, 0.25f, 0.75f}, {4, 0.5f, 1.0f}, {8, 1.0f, 1.0f}, {12, 1.0f, 1.0f}};
    int frames = 0;
    for (const Sample& sample : samples) {
        // The table counts frames from the trigger, so only the difference to the last row is run:
        // 4 more to get from 4 to 8.
        Steps(sample.Frames - frames, Sixteenth);
        frames = sample.Frames;
        EXPECT_FLOAT_EQ(Alpha(fader), sample.Alpha) << "after " << frames << " frames";
        EXPECT_FLOAT_EQ(shade.Color.a, sample.Shade) << "after " << frames << " frames";
    }
    // 12 frames are 0.75 s, yet the state's time stops at its length of 0.5 s.
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.5) << "a state that does not loop holds its end";
}

// Walks through the panel's states by trigger, then looks closely at the slide that "Show" starts.
TEST_F(StateAnimatorTest, TriggersMoveOnlyAlongTheirTransitions) {
    engine::SceneObject& panel = Spawn("Templates/Panel");
    auto& animator = Animator(panel);
    auto& rect = *panel.Get<engine::UiRect>();
    EXPECT_FALSE(panel.IsSwitchedOn()) << "hidden from the start";
    struct Move {
        const char* Trigger;
        bool Moves;
        const char* State; // afterwards
    };
    // The order of the rows matters: each one starts in the state the row before left, the first
    // in "Hidden".
    const Move moves[] = {
        {"Pulse", false, "Hidden"}, // no transition from Hidden
        {"Show", true, "Showing"},  // from any state
        {"Show", false, "Showing"}, // "any state" does not re-enter the state it is in
        {"Pulse", true, "Pulsing"}, // from Showing
        {"Hide", true, "Hidden"},   // from any state
        {"Jump", false, "Hidden"},  // no transition uses it at all
    };
    for (const Move& move : moves) {
        // Lets some time pass in the state first. At state time 0 a wrongful restart would leave
        // the time unchanged and go unnoticed.
        Steps(2, Sixteenth);
        const double timeBefore = animator.StateTime();
        EXPECT_EQ(animator.SetTrigger(move.Trigger), move.Moves) << move.Trigger;
        EXPECT_EQ(animator.CurrentState(), move.State) << move.Trigger;
        if (!move.Moves) {
            EXPECT_DOUBLE_EQ(animator.StateTime(), timeBefore) << move.Trigger << " restarted the state";
        }
    }
    // A trigger that no transition in the record uses is logged, which gives away a mistyped name.
    EXPECT_TRUE(engine::Log::Contains(
        "State animator on 'Panel': no transition of 'Animations/Panel' uses trigger 'Jump'"));
    // The panel is in "Hidden" now, where "Pulse" leads nowhere, and still the answer is true: it
    // is about the record, not the current state.
    EXPECT_TRUE(animator.HasTrigger("Pulse"));
    EXPECT_FALSE(animator.HasTrigger("Jump"));
    // The slide: switched on at once, moved in over a quarter second on game time.
    Probe(panel).Notes.clear();
    // The probe's notes are cleared before this because the table above already spent four frames
    // in "Showing", long enough for its call to have run once.
    animator.SetTrigger("Show");
    // The animation drives the switched-on flag of its own object, so the animator has to accept
    // triggers while that object is switched off; otherwise a hidden panel could not be brought
    // back.
    EXPECT_TRUE(panel.IsSwitchedOn());
    EXPECT_FLOAT_EQ(rect.PivotOffset.y, -600.0f);
    Steps(2, Sixteenth);
    // From -600 to 0 in four frames is 150 a frame, so half the way is left after two.
    EXPECT_FLOAT_EQ(rect.PivotOffset.y, -300.0f);
    EXPECT_FLOAT_EQ(rect.PivotOffset.x, 20.0f);
    Steps(2, Sixteenth);
    EXPECT_FLOAT_EQ(rect.PivotOffset.y, 0.0f);
    EXPECT_EQ(Probe(panel).Notes, (std::vector<std::string>{"shown"})) << "the call's argument is passed";
}

TEST_F(StateAnimatorTest, CallsRunOnceAtTheirTimeEvenWhenAFrameSkipsPastIt) {
    engine::SceneObject& fader = Spawn("Templates/Fader");
    auto& animator = Animator(fader);
    auto& probe = Probe(fader);
    animator.SetTrigger("FadeOut");
    // Seven frames are 0.4375 s, the last step short of the call at 0.5 s.
    Steps(7, Sixteenth);
    EXPECT_EQ(probe.FadesCompleted, 0) << "7/16 s: not yet";
    // The call lies at the very end of the state, so a time equal to the call's must count as
    // reached; a state that does not loop never gets past it.
    Steps(1, Sixteenth);
    EXPECT_EQ(probe.FadesCompleted, 1) << "at 0.5 s exactly";
    Steps(10, Sixteenth);
    EXPECT_EQ(probe.FadesCompleted, 1) << "holding the end calls nothing more";
    // A second pass through the state calls again, once, however long the frame.
    animator.SetTrigger("FadeIn");
    // No frame runs between the two triggers, so "FadeIn" is left at once and "FadeOut" starts
    // again from 0 with its call still to come.
    animator.SetTrigger("FadeOut");
    // One frame four times as long as the state: the call is neither skipped nor repeated.
    Step(2.0);
    EXPECT_EQ(probe.FadesCompleted, 2);
    Step(2.0);
    EXPECT_EQ(probe.FadesCompleted, 2);
}

TEST_F(StateAnimatorTest, ALoopCallsOncePerPass) {
    engine::SceneObject& panel = Spawn("Templates/Panel");
    auto& animator = Animator(panel);
    // "Pulse" can only be reached from "Showing", so the panel is shown first.
    animator.SetTrigger("Show");
    animator.SetTrigger("Pulse");
    auto& glow = *panel.GetTransform().FindChild("Glow")->Owner().Get<engine::Image>();
    EXPECT_FLOAT_EQ(glow.Color.a, 0.0f);
    Steps(1, Sixteenth);
    EXPECT_FLOAT_EQ(glow.Color.a, 0.5f);
    // The call lies at 0.125 s, the middle of a pass of 0.25 s.
    Steps(1, Sixteenth);
    EXPECT_EQ(Probe(panel).Pulses, 1);
    Steps(2, Sixteenth); // to the end of the first pass: back at the start
    // A pass's end is the start of the next: at exactly 0.25 s the time reads 0, not 0.25.
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.0);
    EXPECT_FLOAT_EQ(glow.Color.a, 0.0f);
    // Raises the limit on a single frame's game time above the 0.625 s of the next step, so that
    // step counts in full.
    Time().SetMaximumDelta(1.0);
    Steps(1, 10.0 * Sixteenth); // 2.5 passes in one long frame: three more calls
    // From 0 the frame covers 0.625 s and passes the call at 0.125, 0.375 and, right at its end,
    // 0.625 s, which makes 1 + 3 = 4. Two whole passes take 0.5 s, leaving a state time of 0.125
    // s.
    EXPECT_EQ(Probe(panel).Pulses, 4);
    EXPECT_DOUBLE_EQ(animator.StateTime(), 0.125);
}

TEST_F(StateAnimatorTest, ACallThatTriggersAnotherStateLeavesThatStateInCharge) {
    engine::SceneObject& fader = Spawn("Templates/Fader");
    auto& animator = Animator(fader);
    Probe(fader).FadeInWhenDark = true;
    animator.SetTrigger("FadeOut");
    // The eighth frame reaches 0.5 s, where the probe's method sets "FadeIn" in the middle of the
    // animator's update.
    Steps(8, Sixteenth);
    EXPECT_EQ(animator.CurrentState(), "FadingIn");
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f)
        << "the fade-in's first value, not the fade-out's last overwriting it";
    // Four of the fade-in's eight frames bring the alpha from 1 to 0.5, so the new state began at
    // time 0 when it was triggered.
    Steps(4, Sixteenth);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.5f);
    EXPECT_EQ(Probe(fader).FadesCompleted, 1);
}

TEST_F(StateAnimatorTest, RealTimeRecordsMoveWhileGameTimeStandsStill) {
    engine::SceneObject& fader = Spawn("Templates/Fader"); // real time
    engine::SceneObject& panel = Spawn("Templates/Panel"); // game time
    // At scale 0 game time does not advance at all, as in a paused game, while the frames still
    // take real time.
    Time().SetTimeScale(0.0f);
    Animator(fader).SetTrigger("FadeOut");
    Animator(panel).SetTrigger("Show");
    Steps(4, Sixteenth);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.5f);
    EXPECT_FLOAT_EQ(panel.Get<engine::UiRect>()->PivotOffset.y, -600.0f) << "game time stands still";
    Time().SetTimeScale(0.5f);
    // At half scale four frames are 0.125 s of game time, half of the slide's quarter second,
    // hence -300. The fader has had eight full frames by now and is done.
    Steps(4, Sixteenth);
    EXPECT_FLOAT_EQ(Alpha(fader), 1.0f);
    EXPECT_FLOAT_EQ(panel.Get<engine::UiRect>()->PivotOffset.y, -300.0f)
        << "half the real time at half the scale";
}

TEST_F(StateAnimatorTest, WithoutAReadableRecordTheObjectStaysAsItIs) {
    // Two ways to have no record: the resource does not exist, or it exists and the reader refuses
    // it. In the second case the log carries the reader's own place and reason.
    const std::pair<const char*, const char*> cases[] = {
        {"Templates/Missing", "resource 'Animations/NoSuch' not found"},
        {"Templates/Broken",
         "State animation 'Animations/Broken' cannot be read: States.0.Length: is a negative time"},
    };
    for (const auto& [templatePath, reason] : cases) {
        // Otherwise the first case's lines would still be in the log when the second is checked.
        engine::Log::ClearHistory();
        engine::SceneObject& object = Spawn(templatePath);
        auto& animator = Animator(object);
        Steps(10, Sixteenth);
        // 0.3 is not a value the fader's states start or end with, so an animation applied by
        // mistake would show.
        EXPECT_FLOAT_EQ(Alpha(object), 0.3f) << templatePath;
        EXPECT_TRUE(engine::Log::Contains(reason)) << templatePath;
        EXPECT_TRUE(engine::Log::Contains("State animator on '" + object.Name() +
                                          "' has no readable animation record; the object stays as it is"));
        // Without a record the animator still answers: triggers are refused and the state's name
        // is empty, so callers need no check of their own.
        EXPECT_FALSE(animator.SetTrigger("FadeOut"));
        EXPECT_FALSE(animator.HasTrigger("FadeOut"));
        EXPECT_EQ(animator.CurrentState(), "");
        EXPECT_FLOAT_EQ(Alpha(object), 0.3f) << templatePath;
    }
}

TEST_F(StateAnimatorTest, ARecordGivenInCodeStartsFromItsStartState) {
    engine::SceneObject& object = World().CreateObject("Overlay");
    // Differs from the 0 that the start state "Clear" sets, so the check after the first frame
    // shows that the state was applied.
    object.Add<engine::ControlGroup>().SetAlpha(0.3f);
    auto& animator = object.Add<engine::StateAnimator>();
    // The record is given before the first frame, the point by which an animator without one would
    // have complained.
    animator.Play(World().Assets().Load<engine::StateAnimation>("Animations/Fader"));
    Step(Sixteenth);
    EXPECT_FALSE(engine::Log::Contains("has no readable animation record")) << "given before its first frame";
    EXPECT_EQ(animator.CurrentState(), "Clear");
    EXPECT_FLOAT_EQ(Alpha(object), 0.0f);
    animator.SetTrigger("FadeOut");
    Steps(2, Sixteenth);
    // Another record set straight into the field replaces the state as well as the values.
    animator.Animation = World().Assets().Load<engine::StateAnimation>("Animations/Panel");
    // Asked before another frame has run: the animator notices the changed field on the next
    // question, while the new state's values are checked only after the step below.
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    Step(Sixteenth);
    EXPECT_FALSE(object.IsSwitchedOn()) << "the panel's start state has switched it off";
    // "Show" belongs to the new record, so its transitions have replaced the old ones too.
    EXPECT_TRUE(animator.SetTrigger("Show"));
}

TEST_F(StateAnimatorTest, AValueWithNothingToDriveIsReportedOnce) {
    engine::SceneObject& fader = Spawn("Templates/Fader");
    // Removes the object that one of the fade's values animates and leaves the animator and the
    // other value alone.
    World().Destroy(&fader.GetTransform().FindChild("Shade")->Owner());
    Step(Sixteenth);
    // Cleared after the frame that follows the removal, so only what the fade-out logs is counted.
    engine::Log::ClearHistory();
    Animator(fader).SetTrigger("FadeOut");
    Steps(4, Sixteenth);
    int warnings = 0;
    // Each matching line adds 1. The fade runs for four frames, so a warning given on every frame
    // would push the count above 1.
    for (const auto& line : engine::Log::History())
        warnings += line.Text.find("animates 'Shade', which is not below it") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FLOAT_EQ(Alpha(fader), 0.5f) << "the other values still play";
}

} // namespace
