#pragma once
// A video player on a scene object: a file source, its preparation, playback
// with a looping flag, an end-of-video event, and the texture image its frames are
// shown on.
//
// The headless engine models playback only: Prepare() reads the file's
// headers (VideoProbe.h) and Time() moves on with real time, like sound, so
// the time scale does not slow a video and a paused game still plays it; the
// application pause holds it. The window backend decodes the pictures of the
// time the player is at into its Surface() (desktop/render/private/VideoTextures.h).
//
//   Prepare()  checks and reads the source in the frame after the call (never
//              within it, so a handler subscribed just after still hears
//              Prepared), and raises Prepared or PrepareFailed once. A file
//              that is refused is logged with its path and the reason, and
//              the player never reports prepared.
//   Play()     from the start, or on from a pause; before the player is
//              prepared it prepares first and plays once it is.
//   Ended      raised once when the time reaches the end: the player stops
//              there, or, looping, goes on from the start (once per frame,
//              however many times a long frame went round).
//
// The surface is a texture with no file; the player puts it on its target
// texture image when it is created and when it is given a new target, so a view
// can keep the surface and show it again after showing a still in between.

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/media/VideoBudget.h"
#include "engine/media/VideoPreparation.h"
#include "engine/ui/TextureImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class VideoSystem;

class VideoPlayer : public Behaviour {
public:
    static constexpr const char* TypeName = "VideoPlayer";

    bool Looping = false;
    Event<VideoPlayer&> Prepared;
    Event<VideoPlayer&> PrepareFailed;
    Event<VideoPlayer&> Ended;

    // A path relative to the assets folder, or an absolute path inside the
    // data folder (the creative cache) or the assets folder. A new source
    // stops playback and needs preparing again.
    const std::string& Source() const { return source_; }
    void SetSource(std::string source);

    TextureImage* Target() const { return target_.Get(); }
    void SetTarget(TextureImage* target);
    const std::shared_ptr<const engine::Texture>& Surface() const { return surface_; }
    // Lets go of the decoded pictures (the window backend frees the texture);
    // the surface shows nothing until the next Play().
    void ReleaseTarget() { targetReleased_ = true; }
    bool TargetReleased() const { return targetReleased_; }

    std::shared_ptr<VideoPreparation> Prepare();
    bool IsPrepared() const { return facts_.has_value(); }
    bool IsPreparing() const { return preparation_ && !preparation_->IsDone(); }
    // Why the last preparation failed; empty when it did not.
    const std::string& PrepareError() const { return prepareError_; }

    void Play();
    // Holds the time where it is until Play(); before the player is prepared,
    // it cancels the play that was waiting for it.
    void Pause();
    // Back to the start, not playing; the player stays prepared.
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }

    // Seconds into the video, and its length; both 0 until prepared.
    double Time() const { return time_; }
    double Length() const { return facts_ ? facts_->Length : 0.0; }

    // What the window backend reads to show the right picture.
    const std::optional<VideoFacts>& Facts() const { return facts_; }
    // Counts every return to the start (Play after an end or a stop, a new
    // source), so a restart is visible without callbacks.
    uint64_t PlayGeneration() const { return playGeneration_; }
    // Times round the video since the last return to the start.
    int Lap() const { return lap_; }

    template <class V> void Fields(V& v) {
        v("Source", source_);
        v("Looping", Looping);
        v("Target", target_);
    }

    void OnCreate() override;
    void OnDeactivated() override;
    void OnTeardown() override;

private:
    friend class VideoSystem;
    VideoSystem* System();
    void Restart();
    // Runs when the preparation asked for in an earlier frame is due.
    void FinishPreparing(const VideoSystem& system);
    void FailPreparing(std::string reason, bool log);
    // Moves playback on by `seconds`; true when it reached the end.
    bool Advance(double seconds);
    void Raise(Event<VideoPlayer&>& event, const char* name);

    std::string source_;
    Ref<TextureImage> target_;
    std::shared_ptr<const engine::Texture> surface_ = std::make_shared<const engine::Texture>();
    bool targetReleased_ = false;

    std::shared_ptr<VideoPreparation> preparation_;
    int64_t preparationFrame_ = 0; // the frame it was asked for in
    std::optional<VideoFacts> facts_;
    std::string prepareError_;
    bool playWhenPrepared_ = false;

    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    int lap_ = 0;
    uint64_t playGeneration_ = 0;
    VideoSystem* system_ = nullptr;
};

} // namespace engine
