#include "engine/tween/TweenSystem.h"

#include "engine/base/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/private/TweenTrack.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>

namespace engine {

namespace {

// Half a microsecond of slack, as the engine's frame stepping uses, so twelve
// frames of 1/60 s finish a 0.2-second step despite rounding.
constexpr double Slack = 5e-7;

void RunAction(const std::function<void()>& action, const char* what) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& error) {
        // As a throwing hook is: logged, and the frame goes on.
        Log::Error(fmt::format("A tween {} threw: {}", what, error.what()));
    }
}

} // namespace

TweenSystem::TweenSystem(const Time& time) : time_(time) {}

TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Play(Tween tween) {
    Sequence sequence;
    sequence.Append(std::move(tween));
    return Play(std::move(sequence));
}

TweenHandle TweenSystem::Play(Sequence sequence) {
    auto track = std::make_shared<TweenTrack>();
    track->Steps = std::move(sequence);
    track->MadeInFrame = time_.FrameCount();
    tracks_.push_back(track);
    return TweenHandle(track);
}

int TweenSystem::KillTweensOf(const Component& target) {
    return KillMoving(target);
}

int TweenSystem::KillTweensOf(const SceneObject& target) {
    return KillMoving(target);
}

int TweenSystem::KillMoving(const Object& target) {
    int killed = 0;
    for (const auto& track : tracks_) {
        if (track->Done || !track->Steps.Moves(target)) continue;
        track->Done = true;
        ++killed;
    }
    return killed;
}

size_t TweenSystem::PlayingCount() const {
    size_t playing = 0;
    for (const auto& track : tracks_)
        if (!track->Done) ++playing;
    return playing;
}

void TweenSystem::OnTweens(World& /*world*/) {
    const int64_t frame = time_.FrameCount();
    // Tracks played from a callback join the end of the list and wait for the next frame.
    const size_t count = tracks_.size();
    for (size_t i = 0; i < count; ++i) {
        const std::shared_ptr<TweenTrack> track = tracks_[i]; // a callback may grow the list
        if (track->Done || track->MadeInFrame == frame) continue;
        Advance(*track, track->RealTime ? time_.RealDelta() : time_.GameDelta());
    }
    std::erase_if(tracks_, [](const std::shared_ptr<TweenTrack>& track) { return track->Done; });
}

void TweenSystem::Advance(TweenTrack& track, double seconds) {
    const auto& steps = track.Steps.Steps();
    double left = seconds;
    while (!track.Done && track.Current < steps.size()) {
        const SequenceStep& step = steps[track.Current];
        if (step.What == SequenceStep::Kind::Callback) {
            ++track.Current;
            RunAction(step.Action, "callback");
            continue;
        }
        if (step.What == SequenceStep::Kind::Move && !std::isfinite(step.Motion.To)) {
            // A bug in the caller's arithmetic; the element stays where it is.
            if (const Component* target = step.Motion.Target.Get())
                Log::Warning(
                    fmt::format("A tween of '{}' to a non-finite value is skipped", target->Owner().Path()));
            ++track.Current;
            continue;
        }
        const double length = step.What == SequenceStep::Kind::Move ? step.Motion.Seconds : step.Seconds;
        // A zero, negative or non-finite length is over as soon as it is reached.
        const double need = std::isfinite(length) && length > 0.0 ? length - track.StepElapsed : 0.0;
        const bool ends = left + Slack >= need;
        if (step.What == SequenceStep::Kind::Move) {
            const Tween& motion = step.Motion;
            Component* target = motion.Target.Get();
            if (!target) {
                // Its element is gone: nothing left to move, and nothing to tell.
                track.Done = true;
                return;
            }
            if (!track.FromRead) {
                track.From = motion.Read(*target);
                track.FromRead = true;
            }
            if (ends) {
                motion.Write(*target, motion.To);
            } else {
                const double t = (track.StepElapsed + left) / length;
                const float eased = Eased(motion.Easing, static_cast<float>(t));
                motion.Write(*target, track.From + (motion.To - track.From) * eased);
            }
        }
        if (!ends) {
            track.StepElapsed += left;
            return;
        }
        left = std::max(0.0, left - need);
        track.StepElapsed = 0.0;
        track.FromRead = false;
        ++track.Current;
    }
    if (!track.Done) Complete(track);
}

void TweenSystem::Complete(TweenTrack& track) {
    track.Done = true;
    RunAction(track.OnComplete, "completion");
}

TweenSystem& TweensOf(World& world) {
    return world.GetTweens();
}

} // namespace engine
