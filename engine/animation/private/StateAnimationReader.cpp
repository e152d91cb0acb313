/*
 * Turns the JSON text of a state animation into a StateAnimation, checking each part on the way
 * down. ReadStateAnimation parses the text and Read walks the document, handing the helpers a JSON
 * value together with its place, a dotted path that says where a problem lies. The first problem
 * throws BadRecord from whatever depth it is found at, and ReadStateAnimation turns that into a
 * Failure. States are read before the start state and the transitions, because those name states
 * and are stored as indexes.
 */
#include "engine/animation/private/StateAnimationReader.h"

#include "engine/assets/JsonText.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <stdexcept>

namespace engine {

namespace {

// A type of its own, so that the catch in ReadStateAnimation takes only what Fail throws and lets
// other exceptions pass.
struct BadRecord : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A member path for messages, "States.1.Values.0.Keys".
std::string Join(std::string_view place, std::string_view member) {
    return place.empty() ? std::string(member) : fmt::format("{}.{}", place, member);
}

// An empty place means the document itself, and the message then has no prefix. Because it never
// returns, ReadArgument and PropertyAt can end in a call to it without returning a value.
[[noreturn]] void Fail(std::string_view place, std::string_view why) {
    throw BadRecord(place.empty() ? std::string(why) : fmt::format("{}: {}", place, why));
}

// Callers check with ObjectAt first; the items of a list would otherwise be reported as unknown
// members named by their index.
void OnlyMembers(const Json& object, std::string_view place, std::initializer_list<std::string_view> known) {
    for (const auto& [name, value] : object.items()) {
        if (std::find(known.begin(), known.end(), name) == known.end())
            Fail(place, fmt::format("unknown member \"{}\"", name));
    }
}

// Null means the member is absent. A member written as null is still found, so "Loop": null fails
// the type check instead of giving the default. The pointer leads into the document and lasts only
// as long as it does.
const Json* Member(const Json& object, std::string_view name) {
    const auto it = object.find(std::string(name));
    return it == object.end() ? nullptr : &*it;
}

const Json& Required(const Json& object, std::string_view place, std::string_view name) {
    const Json* value = Member(object, name);
    if (!value) Fail(place, fmt::format("\"{}\" is missing", name));
    return *value;
}

float NumberAt(const Json& json, std::string_view place) {
    if (!json.is_number()) Fail(place, "is not a number");
    const auto value = static_cast<float>(json.get<double>());
    // Checked after narrowing, because a number such as 1e39 is finite as a double but beyond a
    // float.
    if (!std::isfinite(value)) Fail(place, "is not a finite number");
    return value;
}

float TimeAt(const Json& json, std::string_view place) {
    const float value = NumberAt(json, place);
    if (value < 0.0f) Fail(place, "is a negative time");
    return value;
}

bool FlagAt(const Json& json, std::string_view place) {
    if (!json.is_boolean()) Fail(place, "is not true or false");
    return json.get<bool>();
}

std::string TextAt(const Json& json, std::string_view place) {
    if (!json.is_string()) Fail(place, "is not a text");
    return json.get<std::string>();
}

std::string NameAt(const Json& json, std::string_view place) {
    std::string text = TextAt(json, place);
    if (text.empty()) Fail(place, "is empty");
    return text;
}

const Json& ListAt(const Json& json, std::string_view place) {
    if (!json.is_array()) Fail(place, "is not a list");
    return json;
}

const Json& ObjectAt(const Json& json, std::string_view place) {
    if (!json.is_object()) Fail(place, "is not an object");
    return json;
}

// The way a number is written picks the argument's type: 1 becomes an int, 1.0 a float.
Argument ReadArgument(const Json& json, std::string_view place) {
    if (json.is_boolean()) return json.get<bool>();
    if (json.is_string()) return json.get<std::string>();
    if (json.is_number_integer()) {
        // Non-negative numbers are parsed as unsigned and must be compared as such:
        // 18446744073709551615 read as int64_t would turn into -1 and seem to fit.
        const bool fits = json.is_number_unsigned()
                              ? json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : json.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    json.get<int64_t>() <= std::numeric_limits<int>::max();
        // A whole number such as 3000000000 is refused here rather than passed on as a rounded
        // float.
        if (!fits) Fail(place, "does not fit a whole-number argument");
        return static_cast<int>(json.get<int64_t>());
    }
    if (json.is_number()) return NumberAt(json, place);
    Fail(place, "must be a number, true, false or a text");
}

std::string ObjectPath(const Json& json, std::string_view place) {
    std::string path = TextAt(json, place);
    // An empty path is valid and means the same as leaving "Object" out. Returning here also keeps
    // front() and back() from being called on an empty string.
    if (path.empty()) return path;
    // Object names cannot hold '/', so an empty part is always a typo.
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos)
        Fail(place, fmt::format("\"{}\" is not a path of object names", path));
    return path;
}

AnimatedProperty PropertyAt(const Json& json, std::string_view place) {
    const std::string name = TextAt(json, place);
    if (const auto property = AnimatedPropertyNamed(name)) return *property;
    Fail(place, fmt::format("unknown property \"{}\" (ControlGroup.Alpha, Image.Alpha, UiRect.PivotOffset.x, "
                            "UiRect.PivotOffset.y or SwitchedOn)",
                            name));
}

AnimatedValue ReadValue(const Json& json, std::string_view place) {
    ObjectAt(json, place);
    OnlyMembers(json, place, {"Object", "Property", "Keys"});
    AnimatedValue value;
    if (const Json* object = Member(json, "Object"))
        value.Object = ObjectPath(*object, Join(place, "Object"));
    value.Property = PropertyAt(Required(json, place, "Property"), Join(place, "Property"));
    const std::string keysPlace = Join(place, "Keys");
    const Json& keys = ListAt(Required(json, place, "Keys"), keysPlace);
    // AnimatedValue::At reads the first key and ReadState the last one without checking that there
    // are any.
    if (keys.empty()) Fail(keysPlace, "has no keys");
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPlace = Join(keysPlace, std::to_string(i));
        const Json& key = keys[i];
        if (!key.is_array() || key.size() != 2) Fail(keyPlace, "is not a [time, value] pair");
        const AnimationKey read{TimeAt(key[0], keyPlace), NumberAt(key[1], keyPlace)};
        // Equal times are allowed and make a jump: with [0, 0], [0.5, 0], [0.5, 1] the value stays
        // 0 until 0.5 s and is 1 from then on.
        if (!value.Keys.empty() && read.Time < value.Keys.back().Time)
            Fail(keyPlace, "comes before the key above it");
        value.Keys.push_back(read);
    }
    return value;
}

AnimationCall ReadCall(const Json& json, std::string_view place) {
    ObjectAt(json, place);
    OnlyMembers(json, place, {"Time", "Method", "Argument"});
    AnimationCall call;
    call.Time = TimeAt(Required(json, place, "Time"), Join(place, "Time"));
    call.Method = NameAt(Required(json, place, "Method"), Join(place, "Method"));
    if (const Json* argument = Member(json, "Argument"))
        call.Value = ReadArgument(*argument, Join(place, "Argument"));
    return call;
}

AnimationState ReadState(const Json& json, std::string_view place) {
    ObjectAt(json, place);
    OnlyMembers(json, place, {"Name", "Length", "Loop", "Values", "Calls"});
    AnimationState state;
    state.Name = NameAt(Required(json, place, "Name"), Join(place, "Name"));
    if (const Json* loop = Member(json, "Loop")) state.Loop = FlagAt(*loop, Join(place, "Loop"));
    // The latest time of any key or call so far. It serves as the default length and as the lower
    // limit for a given one.
    float latest = 0.0f;
    if (const Json* values = Member(json, "Values")) {
        const std::string valuesPlace = Join(place, "Values");
        // ListAt in the condition runs before the first element is touched, so a value that is not
        // a list fails with its place. An empty list adds nothing.
        for (size_t i = 0; i < ListAt(*values, valuesPlace).size(); ++i) {
            state.Values.push_back(ReadValue((*values)[i], Join(valuesPlace, std::to_string(i))));
            // The last key is enough, since ReadValue refuses keys out of time order.
            latest = std::max(latest, state.Values.back().Keys.back().Time);
        }
    }
    if (const Json* calls = Member(json, "Calls")) {
        const std::string callsPlace = Join(place, "Calls");
        for (size_t i = 0; i < ListAt(*calls, callsPlace).size(); ++i) {
            state.Calls.push_back(ReadCall((*calls)[i], Join(callsPlace, std::to_string(i))));
            // Calls, unlike keys, may be listed out of time order, so each one is compared here
            // and they are sorted at the end.
            latest = std::max(latest, state.Calls.back().Time);
        }
    }
    // With a last key at 0.5 and a call at 0.8 the length becomes 0.8. A given length of 0.6 would
    // then be refused, while 0.8 or 2 is accepted.
    state.Length = latest;
    if (const Json* length = Member(json, "Length")) {
        state.Length = TimeAt(*length, Join(place, "Length"));
        if (latest > state.Length)
            Fail(place,
                 fmt::format("a key or call at {} s lies after its length of {} s", latest, state.Length));
    }
    // Tested once the length is settled, so a looping state without "Length" whose keys and calls
    // all lie at time 0 fails too.
    if (state.Loop && state.Length <= 0.0f) Fail(place, "a looping state needs a length above 0");
    // Calls at the same time keep the order they are listed in.
    std::stable_sort(state.Calls.begin(), state.Calls.end(),
                     [](const AnimationCall& a, const AnimationCall& b) { return a.Time < b.Time; });
    return state;
}

// Searches the states read so far, so it gives the right answer only once the whole "States" list
// is in the animation.
int StateNamed(const StateAnimation& animation, const Json& json, std::string_view place) {
    const std::string name = NameAt(json, place);
    const int index = animation.FindState(name);
    if (index < 0) Fail(place, fmt::format("names no state: \"{}\"", name));
    return index;
}

AnimationTransition ReadTransition(const StateAnimation& animation, const Json& json,
                                   std::string_view place) {
    ObjectAt(json, place);
    OnlyMembers(json, place, {"From", "Trigger", "To"});
    AnimationTransition transition;
    const Json& from = Required(json, place, "From");
    // For "*" the source keeps its default, AnyState. Anything else goes to StateNamed, which also
    // reports a value that is not a text. A state that is itself named "*" therefore cannot be
    // given as a source.
    if (!(from.is_string() && from.get<std::string>() == "*"))
        transition.From = StateNamed(animation, from, Join(place, "From"));
    transition.Trigger = NameAt(Required(json, place, "Trigger"), Join(place, "Trigger"));
    transition.To = StateNamed(animation, Required(json, place, "To"), Join(place, "To"));
    return transition;
}

std::shared_ptr<StateAnimation> Read(const Json& json) {
    ObjectAt(json, "");
    OnlyMembers(json, "", {"RealTime", "Start", "States", "Transitions"});
    auto animation = std::make_shared<StateAnimation>();
    if (const Json* realTime = Member(json, "RealTime")) animation->RealTime = FlagAt(*realTime, "RealTime");
    const Json& states = ListAt(Required(json, "", "States"), "States");
    if (states.empty()) Fail("States", "has no states");
    for (size_t i = 0; i < states.size(); ++i) {
        // Places count from 0, so "States.1" is the second state in the list.
        const std::string place = Join("States", std::to_string(i));
        AnimationState state = ReadState(states[i], place);
        // FindState returns the first match, so a second state of the same name could never be
        // reached by a transition or as the start. The new state is added only after this test, or
        // it would find itself.
        if (animation->FindState(state.Name) >= 0)
            Fail(Join(place, "Name"), fmt::format("\"{}\" names a state already listed", state.Name));
        animation->States.push_back(std::move(state));
    }
    // Without "Start" the index stays 0, the first state, which exists because an empty list was
    // refused above.
    if (const Json* start = Member(json, "Start")) animation->Start = StateNamed(*animation, *start, "Start");
    if (const Json* transitions = Member(json, "Transitions")) {
        for (size_t i = 0; i < ListAt(*transitions, "Transitions").size(); ++i) {
            const std::string place = Join("Transitions", std::to_string(i));
            AnimationTransition transition = ReadTransition(*animation, (*transitions)[i], place);
            for (const AnimationTransition& earlier : animation->Transitions) {
                // AnyState counts as a source of its own, so a trigger may have one transition
                // from "*" and another from a named state; StateAnimation::Follow prefers the
                // named one. Without this test Follow would use the first of two equal entries and
                // silently ignore the other.
                if (earlier.From == transition.From && earlier.Trigger == transition.Trigger)
                    Fail(place, fmt::format("a second transition for \"{}\" from the same state",
                                            transition.Trigger));
            }
            animation->Transitions.push_back(std::move(transition));
        }
    }
    return animation;
}

} // namespace

Result<std::shared_ptr<StateAnimation>> ReadStateAnimation(std::string_view text) {
    const auto json = ParseJson(text);
    // Text that is not JSON, or that nests deeper than ParseJson's default limit, ends here with
    // the parser's own reason and no place in the record.
    if (!json) return Failure(json.Reason());
    try {
        return Read(*json);
    } catch (const BadRecord& bad) {
        return Failure(bad.what());
    }
}

} // namespace engine
