/*
 * Holds one player's playback state, which VideoSystem's frame step drives: Prepare notes the
 * request and its frame, FinishPreparing reads the headers in a later frame, and Advance moves the
 * time while playing_ is set. A Play that comes too early leaves playWhenPrepared_ for
 * FinishPreparing to act on; Pause, Stop, a new source or a failure clears it. Restart zeroes the
 * time and laps and raises the generation, whereas a looping wrap only adds to the laps.
 */
#include "engine/media/VideoPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/media/VideoProbe.h"
#include "engine/media/VideoSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace engine {

void VideoPlayer::OnCreate() {
    System();
    if (TextureImage* raw = target_.Get()) raw->Texture = surface_;
}

void VideoPlayer::OnDeactivated() {
    // As a sound stops with its object: a hidden view plays nothing.
    Stop();
}

void VideoPlayer::OnTeardown() {
    if (IsPreparing()) FailPreparing("the player was destroyed", false);
}

// Register sets system_. While it is null each call looks again, so a player created before its
// world had a video module can still join at Prepare.
VideoSystem* VideoPlayer::System() {
    if (!system_) {
        if (VideoSystem* system = GetWorld().GetVideo()) system->Register(*this);
    }
    return system_;
}

void VideoPlayer::SetTarget(TextureImage* target) {
    target_ = target;
    if (target) target->Texture = surface_;
}

void VideoPlayer::SetSource(std::string source) {
    if (source == source_) return;
    source_ = std::move(source);
    // Must come before the reset: a routine waiting on the old preparation sees it done only once
    // it is marked failed. The reason stays in that object, as prepareError_ is cleared below.
    if (IsPreparing()) FailPreparing("the source was changed before it was ready", false);
    preparation_.reset();
    facts_.reset();
    prepareError_.clear();
    playWhenPrepared_ = false;
    playing_ = paused_ = false;
    Restart();
}

void VideoPlayer::Restart() {
    time_ = 0.0;
    lap_ = 0;
    ++playGeneration_;
}

std::shared_ptr<VideoPreparation> VideoPlayer::Prepare() {
    // A failed preparation is not reused, so calling again after a failure tries the file afresh.
    if (preparation_ && (IsPreparing() || IsPrepared())) return preparation_;
    preparation_ = std::make_shared<VideoPreparation>();
    prepareError_.clear();
    if (!System()) {
        FailPreparing("the world has no video module", true);
        return preparation_;
    }
    preparationFrame_ = GetWorld().GetTime().FrameCount();
    return preparation_;
}

void VideoPlayer::FinishPreparing(const VideoSystem& system) {
    VideoProbe probe = ProbeVideo(VideoFile::Open(source_, system.Roots(), system.Budget()), system.Budget());
    if (!probe.Facts) {
        FailPreparing(std::move(probe.Error), true);
        return;
    }
    facts_ = std::move(probe.Facts);
    auto preparation = preparation_;
    preparation->Succeed();
    if (playWhenPrepared_) {
        playWhenPrepared_ = false;
        Restart();
        playing_ = true;
        targetReleased_ = false;
    }
    // Raised last, so a handler finds the player already playing and its own Pause or Stop holds.
    Raise(Prepared, "Prepared");
}

void VideoPlayer::FailPreparing(std::string reason, bool log) {
    if (log)
        Log::Warning(fmt::format("Video '{}' on '{}' cannot be played: {}", source_, Owner().Name(), reason));
    prepareError_ = reason;
    playWhenPrepared_ = false;
    auto preparation = preparation_;
    preparation->Fail(std::move(reason));
    if (log) Raise(PrepareFailed, "PrepareFailed");
}

void VideoPlayer::Play() {
    if (!IsLive()) {
        Log::Warning(fmt::format("Play on '{}': the video player is not active and enabled", Owner().Name()));
        return;
    }
    targetReleased_ = false;
    if (!IsPrepared()) {
        playWhenPrepared_ = true;
        Prepare();
        return;
    }
    if (playing_) return;
    if (!paused_) Restart();
    paused_ = false;
    playing_ = true;
}

void VideoPlayer::Pause() {
    playWhenPrepared_ = false;
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playWhenPrepared_ = false;
    // A video that ran to its end is neither playing nor paused but has time_ at its length, so it
    // still rewinds; an untouched player keeps its generation.
    const bool moved = playing_ || paused_ || time_ > 0.0;
    playing_ = paused_ = false;
    if (moved) Restart();
}

bool VideoPlayer::Advance(double seconds) {
    if (!playing_) return false;
    const double length = Length();
    time_ += seconds;
    if (time_ < length) return false;
    if (Looping) {
        // A file's headers can make the length tiny: keep the count of laps in range.
        const double laps =
            std::min(std::floor(time_ / length) + lap_, double{std::numeric_limits<int>::max()});
        lap_ = static_cast<int>(laps);
        // Keeps the overshoot: with a length of 10, time 9.5 plus 21 seconds gives 30.5, so three
        // laps are added and the time is 0.5.
        time_ = std::fmod(time_, length);
    } else {
        time_ = length;
        playing_ = false;
    }
    return true;
}

// Stops a handler's exception here, so the system's loop goes on to the other players.
void VideoPlayer::Raise(Event<VideoPlayer&>& event, const char* name) {
    try {
        event.Raise(*this);
    } catch (const std::exception& failure) {
        Log::Error(fmt::format("A handler of {} on the video player of '{}' failed: {}", name, Owner().Name(),
                               failure.what()));
    } catch (...) {
        Log::Error(fmt::format("A handler of {} on the video player of '{}' failed", name, Owner().Name()));
    }
}

} // namespace engine
