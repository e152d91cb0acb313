// The animation record reader: a good record read whole, and every kind of
// fault refused with the place and the reason, so a typo in a fade is found
// when the record loads rather than as a fade that never happens.

#include "engine/animation/private/StateAnimationReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::AnimatedProperty;
using engine::ReadStateAnimation;

// Feeds JSON text to ReadStateAnimation and looks at what comes back: a StateAnimation behind a
// shared pointer, or a reason. In a record that was read, names have become indices into States,
// so Start and Follow answer with numbers, and property texts have become AnimatedProperty values.
// AnimatedValue, which gives a property's value at a time, is tested directly without a record.
// The table of faulty texts pins the wording of each refusal.
TEST(StateAnimationReaderTest, ReadsStatesValuesCallsAndTransitions) {
    const auto read = ReadStateAnimation(R"({
        "RealTime": true,
        "Start": "Idle",
        "States": [
            { "Name": "Slide", "Loop": true,
              "Values": [ { "Object": "Panel/Body", "Property": "UiRect.PivotOffset.x", "Keys": [[0, -300], [0.4, 0]] } ],
              "Calls": [ { "Time": 0.3, "Method": "Late" }, { "Time": 0.1, "Method": "Early", "Argument": 2 } ] },
            { "Name": "Idle" }
        ],
        "Transitions": [ { "From": "*", "Trigger": "Go", "To": "Slide" }, { "From": "Slide", "Trigger": "Go", "To": "Idle" } ]
    })");
    ASSERT_TRUE(read) << read.Reason();
    // A reference into the result, so it is valid only as long as read lives.
    const std::shared_ptr<engine::StateAnimation>& animation = *read;
    EXPECT_TRUE(animation->RealTime);
    // "Idle" is listed second, so its index is 1; the start state need not come first.
    EXPECT_EQ(animation->Start, 1);
    ASSERT_EQ(animation->States.size(), 2u);
    const auto& slide = animation->States[0];
    EXPECT_TRUE(slide.Loop);
    // The last key is at 0.4 s and the latest call at 0.3 s, so the length is 0.4.
    EXPECT_FLOAT_EQ(slide.Length, 0.4f) << "without a length, the state lasts to its latest key or call";
    ASSERT_EQ(slide.Values.size(), 1u);
    EXPECT_EQ(slide.Values[0].Object, "Panel/Body");
    EXPECT_EQ(slide.Values[0].Property, AnimatedProperty::PivotOffsetX);
    ASSERT_EQ(slide.Calls.size(), 2u);
    // The record lists "Late" at 0.3 s before "Early" at 0.1 s; the reader has swapped them.
    EXPECT_EQ(slide.Calls[0].Method, "Early") << "calls are kept in time order";
    EXPECT_EQ(slide.Calls[0].Value, engine::Argument(2));
    // With no keys, calls or length the state lasts 0 s, which is accepted because it does not
    // loop.
    EXPECT_FLOAT_EQ(animation->States[1].Length, 0.0f);
    // A transition from the state wins over one from any state; "any" never re-enters the state it leaves.
    EXPECT_EQ(animation->Follow(0, "Go"), 1);
    // From "Slide" (0) both "Go" transitions match and its own leads to "Idle" (1). From "Idle"
    // only the "*" one matches, so the answer is 0.
    EXPECT_EQ(animation->Follow(1, "Go"), 0);
    // -1 means that no transition answers the trigger from this state; 0 cannot say so, being a
    // valid index.
    EXPECT_EQ(animation->Follow(1, "Stop"), -1);
    // HasTrigger takes no state: it asks whether the record uses the trigger at all.
    EXPECT_TRUE(animation->HasTrigger("Go"));
    EXPECT_FALSE(animation->HasTrigger("Stop"));
}

TEST(StateAnimationReaderTest, KeysInterpolateHoldAndStep) {
    // The keys begin at 0.5 s rather than 0, and two of them share 1.5 s, so the samples cover the
    // time before the first key and a jump.
    engine::AnimatedValue alpha{
        "", AnimatedProperty::ControlGroupAlpha, {{0.5f, 0.0f}, {1.5f, 10.0f}, {1.5f, 20.0f}}};
    // At 1.0 s the time is (1.0 - 0.5) / (1.5 - 0.5) = 0.5 of the way, so the value is 0 + 0.5 *
    // 10 = 5. At 1.5 s the result must be 20, not the 10 that the blend arrives at.
    const std::pair<float, float> samples[] = {
        {0.0f, 0.0f},  // before the first key: its value
        {1.0f, 5.0f},  // halfway between two keys
        {1.5f, 20.0f}, // two keys at one time: a jump, the later one counts from then
        {9.0f, 20.0f}, // after the last: held
    };
    for (const auto& [time, value] : samples)
        EXPECT_FLOAT_EQ(alpha.At(time), value) << "at " << time;
    // Blending would give 1 - 0.49 / 0.5 = 0.02 at 0.49 s; the flag must hold a full 1 until the
    // key at 0.5 s is reached.
    engine::AnimatedValue shown{"", AnimatedProperty::SwitchedOn, {{0.0f, 1.0f}, {0.5f, 0.0f}}};
    EXPECT_FLOAT_EQ(shown.At(0.49f), 1.0f) << "the switched-on flag steps rather than blends";
    EXPECT_FLOAT_EQ(shown.At(0.5f), 0.0f);
}

TEST(StateAnimationReaderTest, FaultyRecordsAreRefusedWithThePlaceAndTheReason) {
    struct Fault {
        const char* Text;
        const char* Error;
    };
    // Places are dotted paths with indices from 0, so "States.1.Name" is the second state's name.
    // Some values are sound JSON yet refused: 1e39 fits a double but not a float, whose largest is
    // about 3.4e38, and 3000000000 is above the int limit of 2147483647. A looping state without a
    // length or keys would last 0 s, which leaves nothing to repeat. Names must be unique because
    // transitions and "Start" refer to states by name.
    const Fault faults[] = {
        {R"({"States": [ )", "parse error"},
        {R"([])", "is not an object"},
        {R"({"State": []})", "unknown member \"State\""},
        {R"({"RealTime": 1, "States": [{"Name": "A"}]})", "RealTime: is not true or false"},
        {R"({})", "\"States\" is missing"},
        {R"({"States": []})", "States: has no states"},
        {R"({"States": [{"Length": 1}]})", "States.0: \"Name\" is missing"},
        {R"({"States": [{"Name": ""}]})", "States.0.Name: is empty"},
        {R"({"States": [{"Name": "A"}, {"Name": "A"}]})",
         "States.1.Name: \"A\" names a state already listed"},
        {R"({"States": [{"Name": "A", "Length": -1}]})", "States.0.Length: is a negative time"},
        {R"({"States": [{"Name": "A", "Length": "long"}]})", "States.0.Length: is not a number"},
        {R"({"States": [{"Name": "A", "Loop": true}]})", "States.0: a looping state needs a length above 0"},
        {R"({"States": [{"Name": "A", "Values": [{"Property": "Alpha", "Keys": [[0, 1]]}]}]})",
         "States.0.Values.0.Property: unknown property \"Alpha\""},
        {R"({"States": [{"Name": "A", "Values": [{"Property": "Image.Alpha", "Keys": []}]}]})",
         "States.0.Values.0.Keys: has no keys"},
        {R"({"States": [{"Name": "A", "Values": [{"Property": "Image.Alpha", "Keys": [[1, 0], [0.5, 1]]}]}]})",
         "States.0.Values.0.Keys.1: comes before the key above it"},
        {R"({"States": [{"Name": "A", "Values": [{"Property": "Image.Alpha", "Keys": [[0, 1, 2]]}]}]})",
         "States.0.Values.0.Keys.0: is not a [time, value] pair"},
        {R"({"States": [{"Name": "A", "Values": [{"Property": "Image.Alpha", "Keys": [[0, 1e39]]}]}]})",
         "States.0.Values.0.Keys.0: is not a finite number"},
        {R"({"States": [{"Name": "A", "Values": [{"Object": "Panel//Body", "Property": "Image.Alpha", "Keys": [[0, 1]]}]}]})",
         "States.0.Values.0.Object: \"Panel//Body\" is not a path of object names"},
        {R"({"States": [{"Name": "A", "Length": 1, "Values": [{"Property": "Image.Alpha", "Keys": [[2, 1]]}]}]})",
         "States.0: a key or call at 2 s lies after its length of 1 s"},
        {R"({"States": [{"Name": "A", "Calls": [{"Time": 0}]}]})", "States.0.Calls.0: \"Method\" is missing"},
        {R"({"States": [{"Name": "A", "Calls": [{"Time": 0, "Method": "M", "Argument": [1]}]}]})",
         "States.0.Calls.0.Argument: must be a number, true, false or a text"},
        {R"({"States": [{"Name": "A", "Calls": [{"Time": 0, "Method": "M", "Argument": 3000000000}]}]})",
         "States.0.Calls.0.Argument: does not fit a whole-number argument"},
        {R"({"States": [{"Name": "A"}], "Start": "B"})", "Start: names no state: \"B\""},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"From": "A", "Trigger": "T", "To": "B"}]})",
         "Transitions.0.To: names no state: \"B\""},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"Trigger": "T", "To": "A"}]})",
         "Transitions.0: \"From\" is missing"},
        {R"({"States": [{"Name": "A"}], "Transitions": [{"From": "*", "Trigger": "T", "To": "A"},
                                                         {"From": "*", "Trigger": "T", "To": "A"}]})",
         "Transitions.1: a second transition for \"T\" from the same state"},
    };
    for (const Fault& fault : faults) {
        const auto read = ReadStateAnimation(fault.Text);
        // Fatal, because the next check asks for a reason, which a record that was read does not
        // have.
        ASSERT_FALSE(read) << fault.Text;
        // Only a part of the reason is compared, so the text around it, such as the JSON parser's
        // own details, may differ.
        EXPECT_NE(read.Reason().find(fault.Error), std::string::npos)
            << fault.Text << "\n gave: " << read.Reason();
    }
}

} // namespace
