/*
 * Answers what playback asks of a loaded state animation: an animated value at a given time, the
 * index of a named state, and the state a trigger leads to. States are known by their index in
 * States, with -1 for none. LoadFrom turns a resource's text into a shared read-only record, or
 * null when the text cannot be had or read.
 */
#include "engine/animation/StateAnimation.h"

#include "engine/animation/private/StateAnimationReader.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

float AnimatedValue::At(float time) const {
    // The first key after the time; the one before it is where the value comes from.
    const auto next = std::upper_bound(Keys.begin(), Keys.end(), time,
                                       [](float t, const AnimationKey& key) { return t < key.Time; });
    if (next == Keys.begin()) return Keys.front().Value;
    const AnimationKey& before = *std::prev(next);
    if (next == Keys.end() || StepsBetweenKeys(Property)) return before.Value;
    // Never zero: next is the first key later than time, and before is not later than it. With
    // keys (0, 0) and (0.5, 1), time 0.25 gives 0 + 1 * (0.25 / 0.5) = 0.5.
    const float span = next->Time - before.Time;
    return before.Value + (next->Value - before.Value) * ((time - before.Time) / span);
}

int StateAnimation::FindState(std::string_view name) const {
    for (size_t i = 0; i < States.size(); ++i)
        if (States[i].Name == name) return static_cast<int>(i);
    return -1;
}

bool StateAnimation::HasTrigger(std::string_view trigger) const {
    return std::any_of(Transitions.begin(), Transitions.end(),
                       [&](const AnimationTransition& t) { return t.Trigger == trigger; });
}

int StateAnimation::Follow(int state, std::string_view trigger) const {
    int fromAny = -1;
    for (const AnimationTransition& t : Transitions) {
        if (t.Trigger != trigger) continue;
        if (t.From == state) return t.To;
        // Only remembered, not returned, because a transition from this very state may still
        // follow in the list.
        if (t.From == AnimationTransition::AnyState && t.To != state && fromAny < 0) fromAny = t.To;
    }
    return fromAny;
}

std::shared_ptr<const StateAnimation> StateAnimation::LoadFrom(const Resources& resources,
                                                               std::string_view path) {
    const auto text = resources.LoadText(path);
    if (!text) return nullptr;
    auto read = ReadStateAnimation(*text);
    if (!read) {
        Log::Error(fmt::format("State animation '{}' cannot be read: {}", path, read.Reason()));
        return nullptr;
    }
    std::shared_ptr<StateAnimation> animation = std::move(read).Value();
    animation->ResourcePath = std::string(path);
    return animation;
}

} // namespace engine
