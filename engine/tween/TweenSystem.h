#pragma once
// Plays tweens and sequences in the frame's tween phase (after routines,
// before OnAfterFrame hooks). A tween moves from the first frame that begins
// after it was played, by that frame's game time (stretched by the time
// scale, standing still at scale 0) unless it asked for real time.
//
// A move whose element has been destroyed ends its tween or sequence quietly:
// nothing is written, nothing logged, and its completion does not run.
// Callbacks and completions run inside the phase; they may play, kill or
// query tweens. A tween played from one starts in the next frame.
//
// Game code reaches the system with TweensOf(world).

#include "engine/core/FrameSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <memory>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class Time;
struct TweenTrack;

class TweenSystem : public FrameSystem {
public:
    explicit TweenSystem(const Time& time);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    TweenHandle Play(Tween tween);
    TweenHandle Play(Sequence sequence);

    // Kills every playing tween and sequence that moves this component (or a
    // component of this object) without completing them; returns how many.
    int KillTweensOf(const Component& target);
    int KillTweensOf(const SceneObject& target);

    // Tweens and sequences still playing.
    size_t PlayingCount() const;

    void OnTweens(World& world) override;

private:
    int KillMoving(const Object& target);
    // Moves the track on by `seconds`, through as many steps as they cover.
    void Advance(TweenTrack& track, double seconds);
    void Complete(TweenTrack& track);

    const Time& time_;
    std::vector<std::shared_ptr<TweenTrack>> tracks_;
};

// The tween system of this world (the engine registers one).
TweenSystem& TweensOf(World& world);

} // namespace engine
