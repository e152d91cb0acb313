#pragma once
// The world's video module: every video player, the folders their files may
// come from, the budget a file must keep to, and the frame step that moves
// them on. In the input phase of each frame it first advances every playing
// player by the frame's real (unscaled) delta, raising end events, and then
// finishes the preparations asked for in earlier frames, so a player that
// starts in frame N reads 0 through frame N and moves from frame N + 1, as a
// sound does. The application pause holds every player; the audio pause does
// not, since a video is a picture.
//
// The engine gives it the data folder and the assets folder as the allowed
// roots at start-up. The window backend reads Players() to decode and show
// their pictures.

#include "engine/core/FrameSystem.h"
#include "engine/core/Object.h"
#include "engine/media/VideoBudget.h"
#include "engine/media/VideoFile.h"

#include <vector>

namespace engine {

class VideoPlayer;
class World;

class VideoSystem : public FrameSystem {
public:
    VideoSystem() = default;
    ~VideoSystem() override;
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    const VideoRoots& Roots() const { return roots_; }
    void SetRoots(VideoRoots roots) { roots_ = std::move(roots); }
    const VideoBudget& Budget() const { return budget_; }
    void SetBudget(const VideoBudget& budget) { budget_ = budget; }

    void OnInput(World& world) override;
    void OnAppSuspend(World& world, bool suspended) override;
    bool ApplicationPaused() const { return applicationPaused_; }

    // Every player that has woken, in waking order; entries of destroyed
    // players read as absent and are dropped each frame.
    const std::vector<Ref<VideoPlayer>>& Players() const { return players_; }

private:
    friend class VideoPlayer;
    void Register(VideoPlayer& player);

    VideoRoots roots_;
    VideoBudget budget_;
    std::vector<Ref<VideoPlayer>> players_;
    bool applicationPaused_ = false;
};

} // namespace engine
