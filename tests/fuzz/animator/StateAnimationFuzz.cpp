// Feeds arbitrary text to the state animation reader. It must never crash,
// hang or leak, and whatever it accepts must hold the invariants the animator
// relies on without checking: at least one state, a start and transitions
// naming real states, keys in time order within their state, calls in time
// order within their state, and values that sample to finite numbers.

#include "engine/animation/private/StateAnimationReader.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

void CheckState(const engine::AnimationState& state) {
    Require(std::isfinite(state.Length) && state.Length >= 0.0f);
    Require(!state.Loop || state.Length > 0.0f);
    for (const auto& value : state.Values) {
        Require(!value.Keys.empty());
        for (size_t i = 0; i < value.Keys.size(); ++i) {
            Require(value.Keys[i].Time >= 0.0f && value.Keys[i].Time <= state.Length);
            Require(i == 0 || value.Keys[i - 1].Time <= value.Keys[i].Time);
        }
        for (const float time : {-1.0f, 0.0f, state.Length * 0.5f, state.Length, state.Length + 1.0f})
            Require(std::isfinite(value.At(time)));
    }
    for (size_t i = 0; i < state.Calls.size(); ++i) {
        Require(!state.Calls[i].Method.empty() && state.Calls[i].Time <= state.Length);
        Require(i == 0 || state.Calls[i - 1].Time <= state.Calls[i].Time);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = engine::ReadStateAnimation(text);
    if (!read) {
        Require(!read.Reason().empty());
        return 0;
    }
    const std::shared_ptr<engine::StateAnimation>& animation = *read;
    const int states = static_cast<int>(animation->States.size());
    Require(states > 0 && animation->Start >= 0 && animation->Start < states);
    for (const auto& state : animation->States)
        CheckState(state);
    for (const auto& transition : animation->Transitions) {
        Require(transition.To >= 0 && transition.To < states);
        Require(transition.From == engine::AnimationTransition::AnyState ||
                (transition.From >= 0 && transition.From < states));
        for (int from = 0; from < states; ++from) {
            const int next = animation->Follow(from, transition.Trigger);
            Require(next >= -1 && next < states);
        }
    }
    return 0;
}
