#pragma once
// A weak, checked handle to a playing tween or sequence. Once it has
// completed, been killed or ended because its element was destroyed, every
// call is a harmless no-op (IsPlaying answers false); a handle never keeps a
// tween alive or reaches a destroyed one.

#include <functional>
#include <memory>

namespace engine {

struct TweenTrack;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenTrack> track) : track_(std::move(track)) {}

    bool IsPlaying() const;
    // Runs once, in the tween phase, when the last step is done (not when killed
    // or ended by a destroyed element).
    TweenHandle& OnComplete(std::function<void()> action);
    // Real (unscaled) time instead of game time: it moves while the game is paused.
    TweenHandle& UseRealTime(bool real = true);
    // Stops where it is, without completing; false when it was not playing.
    bool Kill();

private:
    TweenTrack* Live() const;
    std::weak_ptr<TweenTrack> track_;
};

} // namespace engine
